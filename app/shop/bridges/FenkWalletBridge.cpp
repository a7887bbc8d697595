#include "app/shop/bridges/FenkWalletBridge.h"

#include "app/backend/AuthenticationService.h"
#include "app/shop/inventory/InventoryService.h"
#include "app/shop/inventory/InventoryStorage.h"
#include "app/shop/items/GameItemIds.h"
#include "app/shop/items/ItemsService.h"
#include "framework/injection/DependencyLocator.h"
#include "game/core/services/AccountLedger.h"
#include "game/core/services/ProviderHooks.h"
#include "game/core/services/SaveKeys.h"
#include "platform/base/FaultPoint.h"
#include "platform/device/Device.h"

namespace tendrio::app {
namespace {

using game::AccountLedger;
using game::Currency;
constexpr std::array Currencies{Currency::Star, Currency::Gem};

/// The ledger of this device with the signed-in player, or none before the player's document is loaded.
std::optional<AccountLedger> LedgerOf(const InventoryService& inventory) {
    const GlobalInventoryStorage* storage = inventory.GlobalStorage();
    const auto* auth = DependencyLocator::TryResolve<AuthenticationService>();
    if (!storage || !storage->UserStateReady() || !auth || !auth->IsLoggedIn()) return std::nullopt;
    AccountLedger ledger = AccountLedger::Parse(Device::Prefs().GetString(AccountLedger::Key));
    ledger.GiveTo(auth->UserID());
    return ledger;
}

using Amounts = std::array<std::int64_t, 2>;
using Taken = InventoryStorageSaveData::LedgerEntry;

std::size_t IndexOf(Currency currency) {
    return currency == Currency::Gem ? 1 : 0;
}

const char* NameOf(Currency currency) {
    return currency == Currency::Gem ? "Gem" : "Star";
}

Amounts AmountsOf(const Taken& taken) {
    return {taken.Stars, taken.Gems};
}

Taken TakenOf(const Amounts& amounts) {
    return {.Stars = amounts[0], .Gems = amounts[1]};
}

/// What the account has taken in from the entry, by the record `taken` of its ledgers.
template <class Record>
Amounts TakenFrom(const AccountLedger::Entry& entry, Record taken) {
    Amounts from = AmountsOf(taken(entry.id));
    const auto named = entry.held ? AccountLedger::NamedAfterGiven(entry.id) : std::nullopt;
    if (!named) return from;
    const Amounts ofLedger = AmountsOf(taken(named->id));
    for (const std::size_t index : {0u, 1u})
        from[index] = SaturatingAdd(from[index], std::max<std::int64_t>(ofLedger[index] - named->given[index], 0));
    return from;
}

/// What the ledger owes the account and how it is recorded there; worked out before anything is written.
struct Settlement {
    /// Without the entries that the account's saved document shows taken.
    AccountLedger ledger;
    /// Given on the way but never taken, and held but never taken: what the account gets.
    Amounts lacking{}, heldLacking{};
    /// What is recorded as taken, by entry.
    std::map<std::string, Taken> recorded;
    /// What was spent from the account's balance without it, and is taken from it now.
    Amounts charged{};
    /// What forgotten entries held leaves the device's wallet, since the account has it for good.
    Amounts paidOut{};
};

/// What an entry that the account forgot had given it: of its gains what was sent, and what it owes of spends.
Amounts TakenOnceForgotten(const AccountLedger::Entry& entry) {
    Amounts taken = entry.amounts;
    for (const std::size_t index : {0u, 1u}) {
        if (taken[index] > 0) taken[index] = std::min(taken[index], std::max<std::int64_t>(entry.sent[index], 0));
    }
    return taken;
}

/// What the account has taken in from the entry; what was sent of it once the account forgot it.
Amounts TakenFrom(const AccountLedger::Entry& entry, const GlobalInventoryStorage& storage) {
    if (storage.Forgot(entry.id)) return TakenOnceForgotten(entry);
    return TakenFrom(entry, [&](const std::string& id) -> const Taken& { return storage.Ledger(id); });
}

/// What entries that the account forgot hold beyond what was sent of them never reached the account, whether the
/// device's clock was behind when they were made or the account forgot past them before the device came back: it goes
/// there under one new entry of each kind, stamped after what the account forgot, and the forgotten ones keep what was
/// sent, so that a settling adds no more entries however many were forgotten.
void Reissue(AccountLedger& ledger, const GlobalInventoryStorage& storage) {
    std::array<Amounts, 2> beyond{};
    for (AccountLedger::Entry& entry : ledger.entries) {
        if (!storage.Forgot(entry.id)) continue;
        const Amounts sent = TakenOnceForgotten(entry);
        for (const std::size_t index : {0u, 1u}) {
            Amounts& more = beyond[entry.held];
            more[index] = SaturatingAdd(more[index], entry.amounts[index] - sent[index]);
        }
        entry.amounts = sent;
    }
    for (const bool held : {false, true}) {
        const Amounts& amounts = beyond[held];
        if (amounts == Amounts{}) continue;
        AccountLedger::Entry entry{
            .id = AccountLedger::NewEntryId(storage.ForgottenUpTo().value_or(0)), .amounts = amounts, .held = held};
        for (std::int64_t& amount : entry.amounts) amount = std::min(amount, AccountLedger::MostOfAnAmount);
        Log::Info(
            "[FenkWalletBridge] The account forgot {0} Star and {1} Gem {2} on this device before it took them; "
            "they go to it under entry {3}.",
            entry.amounts[0], entry.amounts[1], held ? "held" : "given", entry.id);
        ledger.entries.push_back(std::move(entry));
    }
}

Settlement Work(AccountLedger ledger, const GlobalInventoryStorage& storage) {
    Settlement settlement;
    Reissue(ledger, storage);
    const auto saved = [&](const std::string& id) -> const Taken& { return storage.SavedLedger(id); };
    for (const AccountLedger::Entry& entry : ledger.entries) {
        const Amounts already = TakenFrom(entry, storage);
        const Amounts kept = storage.SavedForgot(entry.id) ? TakenOnceForgotten(entry) : TakenFrom(entry, saved);
        Amounts& lacking = entry.held ? settlement.heldLacking : settlement.lacking;
        Amounts recorded = AmountsOf(storage.Ledger(entry.id));
        bool owes = false, keptAll = true;
        for (const std::size_t index : {0u, 1u}) {
            const std::int64_t amount = entry.amounts[index];
            const std::int64_t owed = std::max<std::int64_t>(amount - already[index], 0);
            // A spend made from the account's balance without it is recorded below nothing, and charged once.
            const std::int64_t charged =
                amount < 0 ? std::max<std::int64_t>(std::min<std::int64_t>(already[index], 0) - amount, 0) : 0;
            lacking[index] = SaturatingAdd(lacking[index], owed);
            settlement.charged[index] = SaturatingAdd(settlement.charged[index], charged);
            owes = owes || owed > 0 || charged > 0;
            recorded[index] = amount < 0 ? std::min(amount, recorded[index]) : std::max(amount, recorded[index]);
            keptAll = keptAll && (amount < 0 ? kept[index] <= amount : kept[index] >= amount);
        }
        if (owes) settlement.recorded[entry.id] = TakenOf(recorded);
        if (keptAll && entry.held) {
            for (const std::size_t index : {0u, 1u}) {
                settlement.paidOut[index] =
                    SaturatingAdd(settlement.paidOut[index], std::max<std::int64_t>(entry.amounts[index], 0));
            }
        }
        if (keptAll) continue;
        // Recorded as taken before the account's document goes out.
        AccountLedger::Entry& left = settlement.ledger.entries.emplace_back(entry);
        for (const std::size_t index : {0u, 1u}) left.sent[index] = std::max(left.sent[index], entry.amounts[index]);
    }
    settlement.ledger.account = std::move(ledger.account);
    return settlement;
}

/// Pays out of the device's own wallet what it held for the account, in the same write as the ledger that forgets it.
void PayOutOfDeviceWallet(const Amounts& paid) {
    for (const Currency currency : Currencies) {
        const std::int64_t amount = paid[IndexOf(currency)];
        if (amount <= 0) continue;
        const char* key = currency == Currency::Gem ? game::SaveKeys::KEY_GEMS : game::SaveKeys::KEY_STARS;
        const std::int64_t left = Device::Prefs().GetInt(key) - amount;
        Device::Prefs().SetInt(key, static_cast<int>(std::max<std::int64_t>(left, 0)));
    }
}

/// The ledger reaches the file before the account's document is changed, so that a kill after it only makes the
/// document lack what the ledger owes. A file that cannot be written keeps it in memory, and lays it over the file
/// entry by entry once the file can be written again; meanwhile the account has what it is given.
void Keep(const Settlement& settlement) {
    PayOutOfDeviceWallet(settlement.paidOut);
    Device::Prefs().SetString(AccountLedger::Key, settlement.ledger.Text());
    Device::Prefs().Save();
}

/// Goes out with the balances' next save, which the caller's change brings about.
void RecordTaken(GlobalInventoryStorage& storage, const Settlement& settlement) {
    storage.SetLedgers(settlement.recorded);
}

} // namespace

void GiveThroughTheWallet(InventoryService& inventory, std::span<const ItemBundle> bundles) {
    const auto wallet = game::FenkWalletHook::Create();
    for (const ItemBundle& bundle : bundles) {
        const auto currency = std::ranges::find(Currencies, bundle.Item->ID, CurrencyItemId);
        if (currency != Currencies.end()) {
            if (wallet && bundle.Count > 0) {
                wallet->Add(*currency, bundle.Count);
            } else {
                inventory.Add(bundle);
            }
            continue;
        }
        GlobalInventoryStorage* storage = inventory.GlobalStorage();
        if (storage && storage->UserStateReady() && inventory.StoresGlobally(*bundle.Item))
            storage->TakeGranted(*bundle.Item, bundle.Count);
        inventory.Add(bundle);
    }
}

void FenkWalletBridge::Install() {
    game::FenkWalletHook::SetProvider([bridge = std::make_shared<FenkWalletBridge>()] { return bridge; });
}

std::int64_t FenkWalletBridge::Get(Currency currency) const {
    const ItemDefinition* item = Resolve(currency);
    return item ? std::max<std::int64_t>(0, _inventory->Count(*item)) : 0;
}

void FenkWalletBridge::Add(Currency currency, std::int64_t amount) {
    if (amount <= 0) return;
    if (const ItemDefinition* item = Resolve(currency)) {
        auto ledger = LedgerOf(*_inventory);
        // Before the player's document is loaded, these are the starting balances, which the document replaces.
        if (!ledger) return _inventory->Add(*item, amount);
        // Stamped after what the account forgot, even where the clock is behind the device that made it forget; one
        // that the account forgot while this launch gave to it gives no more.
        const GlobalInventoryStorage& storage = *_inventory->GlobalStorage();
        if (_givingEntry.empty() || storage.Forgot(_givingEntry))
            _givingEntry = AccountLedger::NewEntryId(storage.ForgottenUpTo().value_or(0));
        ledger->Give(_givingEntry, currency, amount);
        Device::Prefs().SetString(AccountLedger::Key, ledger->Text());
        // Within one write of the preferences, the caller settles once the write is over.
        if (!Device::Prefs().HoldsSaves()) Settle();
        return;
    }
    Log::Error("[FenkWalletBridge] Dropped {0} {1} -- item '{2}' or the inventory storage is missing.", amount,
               NameOf(currency), CurrencyItemId(currency));
}

bool FenkWalletBridge::CanAfford(Currency currency, std::int64_t amount) const {
    return amount <= 0 || Get(currency) >= amount;
}

bool FenkWalletBridge::TrySpend(Currency currency, std::int64_t amount) {
    if (amount <= 0) return true;
    const ItemDefinition* item = Resolve(currency);
    return item && _inventory->TryRemove(*item, amount);
}

const ItemDefinition* FenkWalletBridge::Resolve(Currency currency) const {
    if (!_inventory) FindInventory();
    const ItemsService* items = DependencyLocator::TryResolve<ItemsService>();
    return items && _inventory && _inventory->HasGlobalStorage() ? items->TryGet(CurrencyItemId(currency)) : nullptr;
}

void FenkWalletBridge::FindInventory() const {
    _inventory = DependencyLocator::TryResolve<InventoryService>();
    if (!_inventory) return;
    const auto raiseChanged = WhileAlive(*this, [this](const auto&...) {
        RememberSeen();
        Changed.Raise();
    });
    _inventory->OnChange.Register(raiseChanged);
    _inventory->OnStorageLoad.Register(raiseChanged);
    _inventory->OnUserStateReady.Register(WhileAlive(*this, [this] { SettleOwed(true); }));
    SettleOwed(true);
}

void FenkWalletBridge::Settle() {
    std::as_const(*this).SettleOwed(false);
}

void FenkWalletBridge::SettleOwed(bool atStart) const {
    auto ledger = LedgerOf(*_inventory);
    if (!ledger || !Resolve(Currency::Star) || !Resolve(Currency::Gem)) return;
    GlobalInventoryStorage& storage = *_inventory->GlobalStorage();
    const Settlement settlement = Work(*std::move(ledger), storage);
    Keep(settlement);
    if (settlement.recorded.empty()) return RememberSeen();
    FaultPoint::Reach("a settling kept on the device");
    RecordTaken(storage, settlement);

    for (const Currency currency : Currencies) {
        const std::size_t index = IndexOf(currency);
        const std::int64_t amount = SaturatingAdd(settlement.lacking[index], settlement.heldLacking[index]);
        if (amount <= 0) continue;
        if (atStart) {
            Log::Info("[FenkWalletBridge] Gave the account {0} {1}: {2} held on this device, {3} lost on the way.",
                      amount, NameOf(currency), settlement.heldLacking[index], settlement.lacking[index]);
        }
        _inventory->Add(*Resolve(currency), amount);
    }
    for (const Currency currency : Currencies) {
        const ItemDefinition& item = *Resolve(currency);
        // What was spent was no more than the account had when last seen; another device may have spent since.
        const std::int64_t amount = std::min(settlement.charged[IndexOf(currency)], Get(currency));
        if (amount <= 0) continue;
        if (atStart)
            Log::Info("[FenkWalletBridge] Took {0} {1} from the account, spent on this device.", amount,
                      NameOf(currency));
        _inventory->TryRemove(item, amount);
    }
    FaultPoint::Reach("given to the account");
    RememberSeen();
}

void FenkWalletBridge::RememberSeen() const {
    auto ledger = LedgerOf(*_inventory);
    if (!ledger || !Resolve(Currency::Star) || !Resolve(Currency::Gem)) return;
    const GlobalInventoryStorage& storage = *_inventory->GlobalStorage();
    game::AccountSeen seen{.account = ledger->account, .balances = {Get(Currency::Star), Get(Currency::Gem)}};
    for (const AccountLedger::Entry& entry : ledger->entries) seen.taken[entry.id] = TakenFrom(entry, storage);
    const std::string text = seen.Text();
    if (Device::Prefs().GetString(game::AccountSeen::Key) == text) return;
    Device::Prefs().SetString(game::AccountSeen::Key, text);
    if (!Device::Prefs().HoldsSaves()) Device::Prefs().Save();
}

} // namespace tendrio::app
