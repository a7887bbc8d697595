#pragma once

#include <span>

#include "app/shop/items/ItemDefinition.h"
#include "framework/core/collections/KeyValueList.h"
#include "framework/injection/DependencyInjector.h"
#include "platform/scene/Component.h"

namespace tendrio::app {

/// The registry of all items, by ID. It is filled when it is built and never changes.
class ItemsService : public Component, public IBindDependency {
public:
    using Registry = KeyValueList<std::string, std::shared_ptr<const ItemDefinition>>;

    /// The items that code names directly.
    struct ShortcutsData {
        /// Throws for one that is missing or of the wrong kind.
        explicit ShortcutsData(const ItemsService& items);

        const CurrencyItemDefinition &Gem, &Cash, &Star;
        const ItemDefinition &PremiumPack, &NoAds;
    };

    explicit ItemsService(std::span<const std::shared_ptr<ItemDefinition>> items);

    const Registry& Dictionary() const { return _dictionary; }
    const ShortcutsData& Shortcuts() const { return _shortcuts; }

    /// Null for an unknown ID, and with a warning for an item of another kind.
    template <std::derived_from<ItemDefinition> T = ItemDefinition>
    const T* TryGet(const std::string& id) const {
        const auto* entry = _dictionary.TryGetValue(id);
        if (!entry) return nullptr;
        const T* item = dynamic_cast<const T*>(entry->get());
        if (!item) WarnOfKind(**entry, typeid(T));
        return item;
    }
    /// Throws std::invalid_argument where TryGet gives null.
    template <std::derived_from<ItemDefinition> T = ItemDefinition>
    const T& Get(const std::string& id) const {
        if (const T* item = TryGet<T>(id)) return *item;
        throw std::invalid_argument("No Item With ID (" + id + ") Registered");
    }

    void BindDependencies() override;

private:
    static void WarnOfKind(const ItemDefinition& found, const std::type_info& expected);

    Registry _dictionary;
    ShortcutsData _shortcuts;
};

} // namespace tendrio::app
