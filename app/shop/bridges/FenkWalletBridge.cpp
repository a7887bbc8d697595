#include "app/shop/bridges/FenkWalletBridge.h"

#include "app/backend/AuthenticationService.h"
#include "app/backend/BackendService.h"
#include "app/shop/inventory/InventoryService.h"
#include "app/shop/inventory/InventoryStorage.h"
#include "app/shop/items/GameItemIds.h"
#include "app/shop/items/ItemsService.h"
#include "framework/injection/DependencyLocator.h"
#include "game/core/services/AccountLedger.h"
#include "game/core/services/ProviderHooks.h"
#include "game/core/services/SaveKeys.h"
#include "platform/base/FaultPoint.h"
#include "platform/cloud/DocumentClient.h"
#include "platform/device/Device.h"
#include "protocol/LedgerEntries.h"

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
    AccountLedger ledger = AccountLedger::Read(Device::Prefs());
    ledger.GiveTo(auth->UserID());
    return ledger;
}

FenkWalletBridge::RecordsQuery& RecordsSource() {
    static FenkWalletBridge::RecordsQuery source;
    return source;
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
    /// Forgotten entries whose rest went to a new entry, with all that they hold, for the server to record.
    std::map<std::string, Taken> forgottenRecorded;
    /// Some forgotten entries wait for the account's lifetime records, or some are yet to see theirs.
    bool needsRecords = false;
};

/// What the server keeps of the entries that the account forgot, and what of it the game has looked up.
struct Lifetime {
    /// None where the server keeps no records.
    std::optional<GlobalInventoryStorage::KnownRecords> known;
    /// Null while they are yet to be looked up.
    const FenkWalletBridge::Records* records = nullptr;
};

bool SentAll(const AccountLedger::Entry& entry) {
    if (entry.older) return false;
    return std::ranges::all_of(std::array{0u, 1u}, [&](std::size_t index) {
        return entry.amounts[index] <= 0 || entry.sent[index] >= entry.amounts[index];
    });
}

/// The record of what the account took of the entry, where the records tell: nothing for one of the stamps that they
/// cover without a record. None where they do not tell, or are yet to be looked up.
std::optional<Amounts> RecordOf(const AccountLedger::Entry& entry, const Lifetime& lifetime) {
    if (!lifetime.known || !lifetime.records) return std::nullopt;
    const auto found = lifetime.records->taken.find(entry.id);
    if (found != lifetime.records->taken.end()) return found->second;
    if (lifetime.known->Covers(protocol::StampOfLedgerEntry(entry.id))) return Amounts{};
    return std::nullopt;
}

bool RecordShowsAll(const AccountLedger::Entry& entry, const Lifetime& lifetime) {
    const auto record = RecordOf(entry, lifetime);
    return record && std::ranges::all_of(std::array{0u, 1u}, [&](std::size_t index) {
               return entry.amounts[index] <= 0 || (*record)[index] >= entry.amounts[index];
           });
}

/// Whether the entry is forgotten and its taken amount waits for records that are yet to be looked up.
bool AwaitsRecords(const AccountLedger::Entry& entry, const Lifetime& lifetime) {
    return lifetime.known && !lifetime.records && !entry.moved && !SentAll(entry);
}

/// What an entry that the account forgot had given it, and what it owes of spends: of its gains, what its lifetime
/// record shows where there is one, or nothing where the records cover its stamp; else what was sent, and all that the
/// build before gave, since it meant its entries taken once forgotten. All of it once its rest went to a new entry.
Amounts TakenOnceForgotten(const AccountLedger::Entry& entry, const Lifetime& lifetime) {
    Amounts taken = entry.amounts;
    if (entry.moved) return taken;
    const auto record = SentAll(entry) ? std::nullopt : RecordOf(entry, lifetime);
    for (const std::size_t index : {0u, 1u}) {
        if (taken[index] <= 0) continue;
        if (record) {
            taken[index] = std::min(taken[index], std::max<std::int64_t>((*record)[index], 0));
        } else if (!entry.older || entry.held) {
            taken[index] = std::min(taken[index], std::max<std::int64_t>(entry.sent[index], 0));
        }
    }
    return taken;
}

/// What the account has taken in from the entry; what it took of it once the account forgot it.
Amounts TakenFrom(const AccountLedger::Entry& entry, const GlobalInventoryStorage& storage, const Lifetime& lifetime) {
    if (storage.Forgot(entry.id)) return TakenOnceForgotten(entry, lifetime);
    return TakenFrom(entry, [&](const std::string& id) -> const Taken& { return storage.Ledger(id); });
}

/// What entries that the account forgot hold beyond what was sent of them never reached the account, whether the
/// device's clock was behind when they were made or the account forgot past them before the device came back: it goes
/// there under one new entry of each kind, stamped after what the account forgot, and the forgotten ones keep what was
/// sent, so that a settling adds no more entries however many were forgotten. Where the server keeps records, they keep
/// all that they hold, marked as moved, until the record shows it taken.
void Reissue(AccountLedger& ledger, const GlobalInventoryStorage& storage, const Lifetime& lifetime) {
    std::array<Amounts, 2> beyond{};
    for (AccountLedger::Entry& entry : ledger.entries) {
        if (!storage.Forgot(entry.id) || entry.moved || AwaitsRecords(entry, lifetime)) continue;
        const Amounts taken = TakenOnceForgotten(entry, lifetime);
        if (taken == entry.amounts) continue;
        for (const std::size_t index : {0u, 1u}) {
            Amounts& more = beyond[entry.held];
            more[index] = SaturatingAdd(more[index], entry.amounts[index] - taken[index]);
        }
        if (lifetime.known) {
            entry.sent = taken;
            entry.older = false;
            entry.moved = true;
        } else {
            entry.amounts = taken;
        }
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

Settlement Work(AccountLedger ledger, const GlobalInventoryStorage& storage, const Lifetime& lifetime) {
    Settlement settlement;
    Reissue(ledger, storage, lifetime);
    const auto saved = [&](const std::string& id) -> const Taken& { return storage.SavedLedger(id); };
    for (const AccountLedger::Entry& entry : ledger.entries) {
        if (storage.Forgot(entry.id) && (AwaitsRecords(entry, lifetime) || (entry.moved && lifetime.known))) {
            // Left as it is until the records tell what the account took of it; one whose rest went to a new entry is
            // saved under its own ID for the server to record, and kept until its record shows it all.
            settlement.needsRecords = settlement.needsRecords || !lifetime.records;
            if (entry.moved && RecordShowsAll(entry, lifetime)) {
                if (entry.held) {
                    for (const std::size_t index : {0u, 1u})
                        settlement.paidOut[index] =
                            SaturatingAdd(settlement.paidOut[index], std::max<std::int64_t>(entry.sent[index], 0));
                }
                continue;
            }
            if (entry.moved) {
                settlement.forgottenRecorded[entry.id] = Taken{.Stars = std::max<std::int64_t>(entry.amounts[0], 0),
                                                               .Gems = std::max<std::int64_t>(entry.amounts[1], 0)};
            }
            settlement.ledger.entries.push_back(entry);
            continue;
        }
        const Amounts already = TakenFrom(entry, storage, lifetime);
        const Amounts kept =
            storage.SavedForgot(entry.id) ? TakenOnceForgotten(entry, lifetime) : TakenFrom(entry, saved);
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
                const std::int64_t paid = entry.moved ? entry.sent[index] : entry.amounts[index];
                settlement.paidOut[index] = SaturatingAdd(settlement.paidOut[index], std::max<std::int64_t>(paid, 0));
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
    settlement.ledger.Write(Device::Prefs());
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
        ledger->Write(Device::Prefs());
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
    // The records that its saves made since are looked up again.
    _inventory->OnStorageLoad.Register(WhileAlive(*this, [this](const auto&...) { _records.current = false; }));
    _inventory->OnUserStateReady.Register(WhileAlive(*this, [this] { SettleOwed(true); }));
    SettleOwed(true);
}

void FenkWalletBridge::Settle() {
    std::as_const(*this).SettleOwed(false);
}

void FenkWalletBridge::SettleOwed(bool atStart) const {
    // Once this settling is over, since the answer may come at once and settle again.
    if (SettleOwedNow(atStart) && !_records.asking) LookUpRecords(_records.user);
}

bool FenkWalletBridge::SettleOwedNow(bool atStart) const {
    auto ledger = LedgerOf(*_inventory);
    if (!ledger || !Resolve(Currency::Star) || !Resolve(Currency::Gem)) return false;
    GlobalInventoryStorage& storage = *_inventory->GlobalStorage();
    if (_records.user != ledger->account) _records = {.user = ledger->account};
    const Lifetime lifetime{.known = storage.LedgersKnown(), .records = _records.current ? &_records : nullptr};
    const Settlement settlement = Work(*std::move(ledger), storage, lifetime);
    Keep(settlement);
    storage.RecordForgotten(settlement.forgottenRecorded);
    if (settlement.recorded.empty()) {
        RememberSeen();
        return settlement.needsRecords;
    }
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
    return settlement.needsRecords;
}

void FenkWalletBridge::RememberSeen() const {
    auto ledger = LedgerOf(*_inventory);
    if (!ledger || !Resolve(Currency::Star) || !Resolve(Currency::Gem)) return;
    const GlobalInventoryStorage& storage = *_inventory->GlobalStorage();
    const bool records = _records.current && _records.user == ledger->account;
    const Lifetime lifetime{.known = storage.LedgersKnown(), .records = records ? &_records : nullptr};
    game::AccountSeen seen{.account = ledger->account, .balances = {Get(Currency::Star), Get(Currency::Gem)}};
    for (const AccountLedger::Entry& entry : ledger->entries)
        seen.taken[entry.id] = TakenFrom(entry, storage, lifetime);
    const std::string text = seen.Text();
    if (Device::Prefs().GetString(game::AccountSeen::Key) == text) return;
    Device::Prefs().SetString(game::AccountSeen::Key, text);
    if (!Device::Prefs().HoldsSaves()) Device::Prefs().Save();
}

void FenkWalletBridge::LookUpRecordsWith(RecordsQuery query) {
    RecordsSource() = std::move(query);
}

Task<> FenkWalletBridge::LookUpRecords(std::string user) const {
    _records.asking = true;
    Records found = _records;
    try {
        for (;;) {
            cloud::Query query{.collection = "users/" + user + "/ledgerTaken",
                               .field = "Seq",
                               .filter = cloud::Filter{cloud::Comparison::Greater, found.lastSeq},
                               .order = cloud::Order::Ascending,
                               .limit = protocol::MaxResultDocuments};
            const cloud::QuerySnapshot page = co_await (
                RecordsSource()
                    ? RecordsSource()(std::move(query))
                    : DependencyLocator::Resolve<BackendService>().Firebase().Firestore().Run(std::move(query)));
            const std::int64_t before = found.lastSeq;
            for (const cloud::DocumentSnapshot& record : page.documents) {
                Amounts& taken = found.taken[record.Id()];
                taken = {std::max(taken[0], record["Stars"].AsInteger().value_or(0)),
                         std::max(taken[1], record["Gems"].AsInteger().value_or(0))};
                found.lastSeq = std::max(found.lastSeq, record["Seq"].AsInteger().value_or(0));
            }
            if (page.documents.size() < static_cast<std::size_t>(protocol::MaxResultDocuments) ||
                found.lastSeq <= before)
                break;
        }
    } catch (const cloud::CloudError& error) {
        // Made again at a later settling: what could not be read tells nothing.
        Log::Warning("[FenkWalletBridge] The account's records of what it forgot could not be read: {0}", error.what());
        _records.asking = false;
        co_return;
    }
    _records.asking = false;
    if (_records.user != user) co_return;
    _records = std::move(found);
    _records.current = true;
    SettleOwed(false);
}

} // namespace tendrio::app
