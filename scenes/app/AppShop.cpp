/*
 * Builds the shop service and the overlays that report on purchases. ItemGainOverlaysTemplate
 * makes one canvas at the popups' layer, with the default success popup on it and the failure
 * notice beside. The popup is given a list and a template for its tiles, so BuildBundleTile
 * supplies the look of a tile and the fields through which its content is set later.
 */
#include "app/shop/popups/ItemGainOverlays.h"
#include "app/shop/popups/PurchaseFailNotice.h"
#include "app/shop/popups/ShopItemBundleUI.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/layout/LayoutElement.h"
#include "scenes/app/AppPopup.h"
#include "scenes/app/AppServices.h"

namespace tendrio::scenes {
namespace {

using game::UiKit::K;

constexpr float TileHeight = 136;

/// Three stand side by side at full width; more grow narrower.
void BuildBundleTile(GameObject& root) {
    constexpr float Width = 112;
    RectTransform& slot = at::Center(0, 0, Width, TileHeight).ApplyTo(root.AddComponent<RectTransform>());
    // The layout is told the width scaled by K, while the box above takes it unscaled.
    slot.Add<LayoutElement>(LayoutElement::Settings{.preferredWidth = Width * K});
    RectTransform& tile = AddTile(slot, "Tile", at::Fill(), Tone::Indigo).Rt();

    auto& bundle = slot.Add<app::ShopItemBundleUI>();
    AddGlow(tile, "Glow", at::Top(0, -10, 104, 104), theme::Cyan.WithAlpha(0.22f));
    bundle.IconImage = AddPicture(tile, "Icon", at::Row(12, 60, 6), nullptr);
    // In a tile 136 high the text spans 75 to 127 from the top (136 - 9 - 52 = 75), just clear of
    // the icon, which ends at 12 + 60 = 72.
    bundle.TitleLabel =
        AddDynamicText(tile, "Text", at::BottomRow(9, 52, 5), "", type::Value.Sized(18).Wrapped().Rich());
    bundle.CustomFormat = {.Single = TableEntry("item_gain_single"), .Multiple = TableEntry("item_gain_multiple")};
}

app::DefaultShopPurchaseSuccessPopup& AddDefaultPopup(RectTransform& canvas) {
    auto& popup = canvas.AddChild("ItemGainPopup").Add<app::DefaultShopPurchaseSuccessPopup>();
    RectTransform& card = MakeAppPopup(popup, 488);

    RectTransform& emblem = AddRect(card, "Emblem", at::Top(0, 26, 112, 112));
    AddRays(emblem, "Rays", at::Center(0, 0, 280, 280), theme::Gold.WithAlpha(0.32f));
    AddPicture(emblem, "Gift", at::Fill(), theme::Art("Badges/Gift"));
    AddText(card, "Title", at::Row(152, 44), Localized("item_gain_title"), type::Title.In(theme::Gold));

    // The list is inset by one gap on each side, which leaves it 136 + 4 = 140 for tiles of 136. A
    // change of TileHeight carries over to here, but not to the card's height of 488.
    RectTransform& well = AddWell(card, "Well", at::Row(212, TileHeight + 2 * metric::Gap + 4)).Rt();
    popup.List = AddLineUp(well, "Bundles", at::Fill(metric::Gap), 8).Owner();
    popup.BundleTemplate = {"Bundle", BuildBundleTile};

    AddButton(card, "CollectButton", at::BottomRow(metric::CardPadding, metric::ButtonHeight), Tone::Gold,
              Localized("item_gain_collect"))
        .OnClick.Subscribe(popup, &UIPopup::HideSync);
    return popup;
}

void BuildItemGainOverlays(GameObject& root) {
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetSortingOrder(AppLayer::Popups);
    root.AddComponent<app::ItemGainOverlays>().DefaultPopup = AddDefaultPopup(canvas.Rt());
    root.AddComponent<app::PurchaseFailNotice>();
}

} // namespace

Template ShopServiceTemplate() {
    return {"Shop Service", [](GameObject& root) { root.AddComponent<app::ShopService>(); }};
}

Template ItemGainOverlaysTemplate() {
    return {"Item Gain Overlays", BuildItemGainOverlays};
}

} // namespace tendrio::scenes
