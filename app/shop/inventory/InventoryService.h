#pragma once

#include <span>

#include "app/shop/items/Amounts.h"
#include "app/shop/items/ItemBundle.h"
#include "framework/core/collections/KeyValueList.h"
#include "framework/core/signals/SignalEvent.h"
#include "framework/core/values/ChangeData.h"
#include "framework/injection/DependencyInjector.h"

namespace tendrio::app {

class BaseInventoryStorage;
class GlobalInventoryStorage;
class LocalInventoryStorage;

/// The player's balance of every item. Each item lives in one of two storages: the global one, which lasts, or that of
/// the present level. Balances are capped by their limits, may be negative, and saturate.
class InventoryService : public Component, public IBindDependency {
public:
    enum class StorageType { Global, Local };

    struct StorageSplitData {
        StorageType Fallback = StorageType::Global;
        KeyValueList<const ItemDefinition*, StorageType> Definitions;
    };

    struct ChangeReport {
        const ItemDefinition* Item = nullptr;
        ChangeData<std::int64_t> Change;

        std::int64_t Value() const { return Change.To; }
        std::int64_t Modification() const { return SaturatingSubtract(Change.To, Change.From); }
        bool IsGain() const { return Modification() > 0; }
        bool IsLoss() const { return Modification() < 0; }
        bool IsCurrency() const { return AsCurrency(Item); }
        std::string ToString() const;
        bool operator==(const ChangeReport&) const = default;
    };

    struct RemoveFailReport {
        const ItemDefinition* Item = nullptr;
        std::int64_t Required = 0, Balance = 0;

        std::string ToString() const;
        bool operator==(const RemoveFailReport&) const = default;
    };

    struct NumberFormatter {
        /// "999", "1.5K", "2.3B".
        static std::string Format(std::int64_t value);
        /// Saturates. Any power below 1 gives 1.
        static constexpr std::int64_t Pow(std::int64_t number, int power) {
            std::int64_t result = 1;
            for (int factor = 0; factor < power; ++factor) result = SaturatingMultiply(result, number);
            return result;
        }
    };

    StorageSplitData StorageSplit;
    KeyValueList<const ItemDefinition*, std::int64_t> Limits;

    /// For every write, even of the same value, and before the two below.
    SignalEvent<ChangeReport> OnChange;
    /// These report the balance that was asked for, whatever the limit made of it.
    SignalEvent<ChangeReport> OnAdd, OnRemoveSuccess;
    SignalEvent<RemoveFailReport> OnRemoveFailed;
    /// A storage has taken over saved balances, which raises no OnChange.
    SignalEvent<> OnStorageLoad;
    /// The global storage has taken over the player's saved balances, and saves them from now on.
    SignalEvent<> OnUserStateReady;

    void SetGlobalStorage(GlobalInventoryStorage* storage);
    void SetLocalStorage(LocalInventoryStorage* storage);
    void ClearLocalStorage() { SetLocalStorage(nullptr); }
    bool HasGlobalStorage() const { return static_cast<bool>(_globalStorage); }
    /// The item is kept in the global storage, which is there.
    bool StoresGlobally(const ItemDefinition& item) const;
    GlobalInventoryStorage* GlobalStorage() const { return _globalStorage.Get(); }

    /// Loads the global storage, and saves it from then on.
    void PrepareUserState();
    void ClearUserState();

    /// Everything that touches a balance throws when the item's storage is not there.
    std::int64_t Count(const ItemDefinition& item) const;
    bool Has(const ItemDefinition& item, std::int64_t amount = 1) const { return Count(item) >= amount; }
    bool Has(const ItemBundle& bundle) const { return Has(*bundle.Item, bundle.Count); }
    /// Bundles of the same item count together.
    bool Has(std::span<const ItemBundle> bundles) const;

    void Set(const ItemDefinition& item, std::int64_t to);
    void Add(const ItemDefinition& item, std::int64_t amount);
    void Add(const ItemBundle& bundle) { Add(*bundle.Item, bundle.Count); }
    void Add(std::span<const ItemBundle> bundles);

    /// All or nothing.
    bool TryRemove(const ItemDefinition& item, std::int64_t amount);
    bool TryRemove(const ItemBundle& bundle) { return TryRemove(*bundle.Item, bundle.Count); }
    bool TryRemove(std::span<const ItemBundle> bundles);

    std::int64_t GetLimit(const ItemDefinition& item) const;
    /// Never below the present balance.
    void SetLimit(const ItemDefinition& item, std::int64_t value);
    void ClearLimit(const ItemDefinition& item) { Limits.Remove(&item); }

    static std::string FormatDisplayText(std::int64_t value) { return NumberFormatter::Format(value); }
    std::string GetFormattedText(const ItemDefinition& item) const { return FormatDisplayText(Count(item)); }

    void BindDependencies() override;

private:
    BaseInventoryStorage& GetStorage(const ItemDefinition& item) const;
    void ForwardLoads(BaseInventoryStorage* previous, BaseInventoryStorage* next);
    /// Reports a shortfall as a failed removal.
    bool Covers(const ItemBundle& cost);

    Handle<GlobalInventoryStorage> _globalStorage;
    Handle<LocalInventoryStorage> _localStorage;
};

} // namespace tendrio::app
