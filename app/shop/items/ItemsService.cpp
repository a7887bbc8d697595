/*
 * Fills the item registry, keyed by normalised ID, and resolves the shortcuts from it during
 * construction, so a missing one stops the service from being built.
 */
#include "app/shop/items/ItemsService.h"

#include "framework/injection/DependencyLocator.h"

namespace tendrio::app {

ItemsService::ShortcutsData::ShortcutsData(const ItemsService& items)
    : Gem(items.Get<CurrencyItemDefinition>("gem")),
      Cash(items.Get<CurrencyItemDefinition>("cash")),
      Star(items.Get<CurrencyItemDefinition>("star")),
      PremiumPack(items.Get("premium_pack")),
      NoAds(items.Get("no_ads_token")) {}

// The shortcuts call Get on this half-built service, which works only because _dictionary is
// declared, and so initialised, before _shortcuts.
ItemsService::ItemsService(std::span<const std::shared_ptr<ItemDefinition>> items)
    : _dictionary(items, [](const auto& item) { return item->ID; }), _shortcuts(*this) {}

void ItemsService::BindDependencies() {
    DependencyLocator::RegisterSingle(*this);
}

void ItemsService::WarnOfKind(const ItemDefinition& found, const std::type_info& expected) {
    Log::Warning("Found Item With ID ({0}), Expected ({1}), Found ({2})", found.ID, TypeName(expected),
                 TypeName(typeid(found)));
}

} // namespace tendrio::app
