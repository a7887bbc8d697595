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

std::int64_t Taken(const InventoryStorageSaveData::LedgerEntry& entry, Currency currency) {
    return currency == Currency::Gem ? entry.Gems : entry.Stars;
}

/// First, so that a kill after it only makes the document lack what the ledger has given.
void Keep(const AccountLedger& ledger) {
    Device::Prefs().SetString(AccountLedger::Key, ledger.Text());
    Device::Prefs().Save();
}

/// Goes out with the balances' next save, which the caller's change brings about.
void RecordTaken(InventoryService& inventory, AccountLedger& ledger) {
    inventory.GlobalStorage()->SetLedger(ledger.Id(), {.Stars = ledger.given[0], .Gems = ledger.given[1]});
}

/// Pays out of the device's own wallet what it held for the account, in the same write as the ledger that gives it.
void PayOutOfDeviceWallet(const std::array<std::int64_t, 2>& moved) {
    for (const Currency currency : Currencies) {
        const char* key = currency == Currency::Gem ? game::SaveKeys::KEY_GEMS : game::SaveKeys::KEY_STARS;
        const std::int64_t left = Device::Prefs().GetInt(key) - moved[currency == Currency::Gem ? 1 : 0];
        Device::Prefs().SetInt(key, static_cast<int>(std::max<std::int64_t>(left, 0)));
    }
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
        if (auto ledger = LedgerOf(*_inventory)) {
            ledger->Give(currency, amount);
            Keep(*ledger);
            RecordTaken(*_inventory, *ledger);
        }
        // Before the player's document is loaded, these are the starting balances, which the document replaces.
        return _inventory->Add(*item, amount);
    }
    Log::Error("[FenkWalletBridge] Dropped {0} {1} -- item '{2}' or the inventory storage is missing.", amount,
               currency == Currency::Gem ? "Gem" : "Star", CurrencyItemId(currency));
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
    _inventory->OnUserStateReady.Register(WhileAlive(*this, [this] { Settle(); }));
    Settle();
}

void FenkWalletBridge::Settle() const {
    auto ledger = LedgerOf(*_inventory);
    if (!ledger || !Resolve(Currency::Star) || !Resolve(Currency::Gem)) return;
    const std::string before = Device::Prefs().GetString(AccountLedger::Key);
    std::array<std::int64_t, 2> lacking{};
    const auto& taken = _inventory->GlobalStorage()->Ledger(ledger->Id());
    for (const Currency currency : Currencies) {
        const std::size_t index = currency == Currency::Gem ? 1 : 0;
        lacking[index] = std::max<std::int64_t>(ledger->given[index] - Taken(taken, currency), 0);
    }
    const std::array<std::int64_t, 2> moved = ledger->GiveHeld();
    PayOutOfDeviceWallet(moved);
    RecordTaken(*_inventory, *ledger);
    if (ledger->Text() != before) Keep(*ledger);

    for (const Currency currency : Currencies) {
        const std::size_t index = currency == Currency::Gem ? 1 : 0;
        const std::int64_t amount = SaturatingAdd(lacking[index], moved[index]);
        if (amount <= 0) continue;
        Log::Info("[FenkWalletBridge] Gave the account {0} {1}: {2} held on this device, {3} lost on the way.", amount,
                  currency == Currency::Gem ? "Gem" : "Star", moved[index], lacking[index]);
        _inventory->Add(*Resolve(currency), amount);
    }
}

} // namespace tendrio::app
