/*
 * Defines the items of the app and builds the inventory object around them. DefineItems lists
 * currencies and basic items, then adds one skin item per colour. BuildInventory hands that list
 * to the items service first, because the starting gems are stored against a definition that the
 * service provides.
 */
#include "app/shop/inventory/InventoryStorage.h"
#include "app/shop/items/GameItemIds.h"
#include "app/shop/items/ItemsService.h"
#include "game/core/content/TendrioSkinCatalog.h"
#include "platform/graphics/Sprite.h"
#include "platform/scene/Resources.h"
#include "scenes/app/AppPopup.h"
#include "scenes/app/AppServices.h"

namespace tendrio::scenes {
namespace {

using namespace app;

/// Enough to unlock the challenger and the versus rooms.
constexpr std::int64_t StartingGems = 50;

template <class Kind>
std::shared_ptr<ItemDefinition> Define(std::string_view id, std::shared_ptr<Sprite> icon) {
    // The title key is derived from the id, so "gem" becomes "item_gem" and a new item needs a
    // text entry of that form.
    auto item = std::make_shared<Kind>(id);
    item->Title = TableEntry("item_" + item->ID);
    item->Icon = std::move(icon);
    return item;
}

std::vector<std::shared_ptr<ItemDefinition>> DefineItems() {
    // Define returns a base pointer whatever Kind is, which lets the vector's element type be
    // deduced from this mixed list.
    std::vector items{
        Define<CurrencyItemDefinition>("star", StarSprite()),
        Define<CurrencyItemDefinition>("gem", GemSprite()),
        Define<CurrencyItemDefinition>("cash", theme::Art("Items/Cash")),
        Define<BasicItemDefinition>("premium_pack", theme::Art("Items/PremiumPack")),
        Define<BasicItemDefinition>("no_ads_token", theme::Art("Items/NoAdsToken")),
    };
    // A colour added to AllTendrioColors gets its item here with no further edit, with the icon
    // path taken from its catalog skin.
    for (const game::TendrioColor color : game::AllTendrioColors) {
        const auto icon = Resources::Load<Sprite>(game::TendrioSkinCatalog::GetSkin(color).icon);
        items.push_back(Define<BasicItemDefinition>(SkinItemId(color), icon));
    }
    return items;
}

void BuildInventory(GameObject& root) {
    const auto& items = root.AddComponent<ItemsService>(DefineItems());
    root.AddComponent<InventoryService>().StorageSplit.Fallback = InventoryService::StorageType::Global;
    // The key is the address of the gem definition, not its id, so it must come from this same
    // ItemsService.
    root.AddComponent<GlobalInventoryStorage>().Collection.Add(&items.Shortcuts().Gem, StartingGems);
}

} // namespace

Template InventoryTemplate() {
    return {"Inventory", BuildInventory};
}

} // namespace tendrio::scenes
