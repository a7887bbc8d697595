#pragma once

#include "app/data/saves/SceneSaveCoordinator.h"
#include "app/shop/inventory/InventoryService.h"

namespace tendrio::app {

class ItemsService;

struct InventoryStorageSaveData {
    struct BalanceEntry {
        std::string ItemID;
        std::int64_t Value = 0;

        static void MapFields(auto& self, auto field) {
            field("ItemID", self.ItemID);
            field("Value", self.Value);
        }
    };

    std::vector<BalanceEntry> Collection;

    static void MapFields(auto& self, auto field) { field("Collection", self.Collection); }
};

/// Balances that are saved as one document. Everybody else reaches them through the InventoryService.
class BaseInventoryStorage : public Component, public IInjectDependency, public ISaveLoad<InventoryStorageSaveData> {
public:
    /// What its builder puts here are the starting balances. Each stands until a saved one replaces it.
    KeyValueList<const ItemDefinition*, std::int64_t> Collection;
    /// Saved balances have been taken over.
    SignalEvent<> OnLoad;

    std::int64_t GetBalance(const ItemDefinition& item) const;
    void Set(const ItemDefinition& item, std::int64_t to);

    InventoryStorageSaveData GetSaveData() const override;
    void ApplySaveData(InventoryStorageSaveData data) override;
    /// An override calls this first.
    void InjectDependencies() override;

protected:
    Handle<InventoryService> _inventory;

private:
    Handle<ItemsService> _items;
};

/// Lasts as long as the app, and is saved as the player's global document "global_inventory".
class GlobalInventoryStorage : public BaseInventoryStorage {
public:
    void PrepareUserState();
    void ClearUserState() { _saveHandler.reset(); }

    void InjectDependencies() override;

private:
    std::optional<SaveHandler> _saveHandler;
};

/// Belongs to a level's scene, and is saved with it.
class LocalInventoryStorage : public BaseInventoryStorage, public SceneSaveCoordinator::ISource {
public:
    std::string SaveID() const override { return "local_inventory"; }

    void InjectDependencies() override;

private:
    void OnDestroy() override;
};

} // namespace tendrio::app
