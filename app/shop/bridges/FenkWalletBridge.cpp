#include "app/shop/bridges/FenkWalletBridge.h"

#include "app/shop/inventory/InventoryService.h"
#include "app/shop/items/GameItemIds.h"
#include "app/shop/items/ItemsService.h"
#include "framework/injection/DependencyLocator.h"
#include "game/core/services/ProviderHooks.h"

namespace tendrio::app {

using game::Currency;

void FenkWalletBridge::Install() {
    game::FenkWalletHook::SetProvider([bridge = std::make_shared<FenkWalletBridge>()] { return bridge; });
}

std::int64_t FenkWalletBridge::Get(Currency currency) const {
    const ItemDefinition* item = Resolve(currency);
    return item ? std::max<std::int64_t>(0, _inventory->Count(*item)) : 0;
}

void FenkWalletBridge::Add(Currency currency, std::int64_t amount) {
    if (amount <= 0) return;
    if (const ItemDefinition* item = Resolve(currency)) return _inventory->Add(*item, amount);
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
}

} // namespace tendrio::app
