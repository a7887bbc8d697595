#pragma once

#include "app/shop/inventory/InventoryService.h"

namespace tendrio::app {

class ItemsService;

/// Balances that are saved together. Everybody else goes through the InventoryService.
class BaseInventoryStorage : public Component, public IInjectDependency {
public:
    /// What its builder puts here are the starting balances, which stand until saved ones replace them.
    KeyValueList<const ItemDefinition*, std::int64_t> Collection;
    SignalEvent<> OnLoad;

    std::int64_t GetBalance(const ItemDefinition& item) const;
    void Set(const ItemDefinition& item, std::int64_t to);
};

class GlobalInventoryStorage : public BaseInventoryStorage {
public:
    void PrepareUserState();
    void ClearUserState();
};

class LocalInventoryStorage : public BaseInventoryStorage {};

} // namespace tendrio::app
