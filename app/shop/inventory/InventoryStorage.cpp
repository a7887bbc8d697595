#include "app/shop/inventory/InventoryStorage.h"

#include "app/data/saves/SaveService.h"
#include "app/shop/items/ItemsService.h"
#include "framework/injection/DependencyLocator.h"

namespace tendrio::app {

void BaseInventoryStorage::InjectDependencies() {
    _items = DependencyLocator::Resolve<ItemsService>();
    _inventory = DependencyLocator::Resolve<InventoryService>();
}

std::int64_t BaseInventoryStorage::GetBalance(const ItemDefinition& item) const {
    const std::int64_t* balance = Collection.TryGetValue(&item);
    return balance ? *balance : 0;
}

void BaseInventoryStorage::Set(const ItemDefinition& item, std::int64_t to) {
    Collection.Set(&item, to);
    OnSaveDirty.Invoke();
}

namespace {

const InventoryStorageSaveData::LedgerEntry& Find(
    const std::map<std::string, InventoryStorageSaveData::LedgerEntry>& ledgers, const std::string& id) {
    static const InventoryStorageSaveData::LedgerEntry None;
    const auto found = ledgers.find(id);
    return found == ledgers.end() ? None : found->second;
}

} // namespace

const InventoryStorageSaveData::LedgerEntry& BaseInventoryStorage::Ledger(const std::string& id) const {
    return Find(_ledgers, id);
}

const InventoryStorageSaveData::LedgerEntry& BaseInventoryStorage::SavedLedger(const std::string& id) const {
    return Find(_savedLedgers, id);
}

InventoryStorageSaveData BaseInventoryStorage::GetSaveData() const {
    InventoryStorageSaveData data;
    for (const auto& [item, balance] : Collection) data.Collection.push_back({item->ID, balance});
    data.Ledgers = _ledgers;
    return data;
}

void BaseInventoryStorage::ApplySaveData(InventoryStorageSaveData data) {
    for (const auto& [id, balance] : data.Collection) {
        if (const ItemDefinition* item = _items->TryGet(id)) {
            Collection.Set(item, balance);
        } else {
            Log::Warning("No Item With ID {0} Found To Load Into Inventory Storage", id);
        }
    }
    _ledgers = std::move(data.Ledgers);
    _savedLedgers = _ledgers;
    OnLoad.Invoke();
}

void GlobalInventoryStorage::InjectDependencies() {
    BaseInventoryStorage::InjectDependencies();
    _inventory->SetGlobalStorage(this);
}

void GlobalInventoryStorage::PrepareUserState() {
    _saveHandler = DependencyLocator::Resolve<SaveService>().CreateGlobalHandler(*this, "global_inventory");
}

void LocalInventoryStorage::InjectDependencies() {
    BaseInventoryStorage::InjectDependencies();
    _inventory->SetLocalStorage(this);
}

void LocalInventoryStorage::OnDestroy() {
    if (_inventory) _inventory->ClearLocalStorage();
}

} // namespace tendrio::app
