#include "app/shop/bridges/FenkWalletBridge.h"

#include "app/backend/AuthenticationService.h"
#include "app/shop/inventory/InventoryService.h"
#include "app/shop/inventory/InventoryStorage.h"
#include "app/shop/items/GameItemIds.h"
#include "app/shop/items/ItemsService.h"
#include "framework/injection/DependencyLocator.h"
#include "game/core/services/AccountLedger.h"
#include "game/core/services/FaultPoint.h"
#include "game/core/services/ProviderHooks.h"
#include "game/core/services/SaveKeys.h"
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

/// What the ledger owes the account and how it is recorded there; worked out before anything is written.
struct Settlement {
    AccountLedger ledger;
    /// Given on the way but never taken, and held but never taken: what the account gets.
    Amounts lacking{}, heldLacking{};
    /// All that is held leaves the device's wallet, since the account has it now.
    Amounts paidOut{};
    Taken takenFromHeld;
};

Settlement Work(AccountLedger ledger, const GlobalInventoryStorage& storage) {
    Settlement settlement{.ledger = std::move(ledger)};
    AccountLedger& owed = settlement.ledger;
    const Amounts taken = AmountsOf(storage.Ledger(owed.Id()));
    const Amounts takenFromHeld = owed.heldEntry.empty() ? Amounts{} : AmountsOf(storage.Ledger(owed.heldEntry));
    Amounts recorded{};
    for (const std::size_t index : {0u, 1u}) {
        settlement.lacking[index] = std::max<std::int64_t>(owed.given[index] - taken[index], 0);
        // Before entries, a settled ledger gave what it held, so an older copy that holds it was given it already.
        const std::int64_t givenSince = std::max<std::int64_t>(taken[index] - owed.given[index], 0);
        const std::int64_t alreadyTaken =
            SaturatingAdd(takenFromHeld[index], owed.HeldBeforeEntries() ? givenSince : 0);
        settlement.heldLacking[index] = std::max<std::int64_t>(owed.held[index] - alreadyTaken, 0);
        recorded[index] = std::max(owed.held[index], takenFromHeld[index]);
        // A copy older than what the account took: what it gave since is given again, never what it gave before.
        owed.given[index] = std::max(owed.given[index], taken[index]);
    }
    settlement.paidOut = owed.held;
    settlement.takenFromHeld = TakenOf(recorded);
    return settlement;
}

/// Pays out of the device's own wallet what it held for the account, in the same write as the ledger that gives it.
void PayOutOfDeviceWallet(const Amounts& paid) {
    for (const Currency currency : Currencies) {
        const char* key = currency == Currency::Gem ? game::SaveKeys::KEY_GEMS : game::SaveKeys::KEY_STARS;
        const std::int64_t left = Device::Prefs().GetInt(key) - paid[IndexOf(currency)];
        Device::Prefs().SetInt(key, static_cast<int>(std::max<std::int64_t>(left, 0)));
    }
}

/// The ledger and the device's wallet as they were, for a settlement that could not be written: nothing of it was
/// given, so all of it stays owed.
struct DeviceState {
    std::string ledger;
    Amounts wallet;

    static DeviceState Now() {
        return {Device::Prefs().GetString(AccountLedger::Key),
                {Device::Prefs().GetInt(game::SaveKeys::KEY_STARS), Device::Prefs().GetInt(game::SaveKeys::KEY_GEMS)}};
    }

    void PutBack() const {
        Device::Prefs().SetString(AccountLedger::Key, ledger);
        Device::Prefs().SetInt(game::SaveKeys::KEY_STARS, static_cast<int>(wallet[0]));
        Device::Prefs().SetInt(game::SaveKeys::KEY_GEMS, static_cast<int>(wallet[1]));
    }
};

/// The ledger reaches the file first, so that a kill after it only makes the document lack what the ledger owes.
bool Keep(const Settlement& settlement) {
    // Nothing is changed while the file cannot take it, so that no ledger made from an older copy is laid over it.
    if (!Device::Prefs().Save()) return false;
    const DeviceState before = DeviceState::Now();
    AccountLedger ledger = settlement.ledger;
    ledger.ClearHeld();
    PayOutOfDeviceWallet(settlement.paidOut);
    Device::Prefs().SetString(AccountLedger::Key, ledger.Text());
    if (Device::Prefs().Save()) return true;
    before.PutBack();
    return false;
}

/// Goes out with the balances' next save, which the caller's change brings about.
void RecordTaken(GlobalInventoryStorage& storage, const Settlement& settlement) {
    AccountLedger ledger = settlement.ledger;
    storage.SetLedger(ledger.Id(), TakenOf(ledger.given));
    if (!ledger.heldEntry.empty()) storage.SetLedger(ledger.heldEntry, settlement.takenFromHeld);
}

} // namespace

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
        // While the file cannot be read, a ledger written now would be one made from an older copy. The account takes
        // the amount straight, with the ledger as it is, so nothing is owed twice and a kill meanwhile loses nothing
        // that reached the account.
        if (!Device::Prefs().HoldsSaves() && !Device::Prefs().Save()) return _inventory->Add(*item, amount);
        // Owed from now on, in memory; it reaches the account once the ledger is on the disk, at the latest on the
        // next start.
        ledger->Give(currency, amount);
        Device::Prefs().SetString(AccountLedger::Key, ledger->Text());
        return Settle();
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
    const auto raiseChanged = WhileAlive(*this, [this](const auto&...) { Changed.Raise(); });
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
    if (!Keep(settlement)) return;
    RecordTaken(storage, settlement);

    bool gave = false;
    for (const Currency currency : Currencies) {
        const std::size_t index = IndexOf(currency);
        const std::int64_t amount = SaturatingAdd(settlement.lacking[index], settlement.heldLacking[index]);
        if (amount <= 0) continue;
        if (atStart) {
            Log::Info("[FenkWalletBridge] Gave the account {0} {1}: {2} held on this device, {3} lost on the way.",
                      amount, NameOf(currency), settlement.heldLacking[index], settlement.lacking[index]);
        }
        _inventory->Add(*Resolve(currency), amount);
        gave = true;
    }
    if (gave) game::FaultPoint::Reach("given to the account");
}

} // namespace tendrio::app
