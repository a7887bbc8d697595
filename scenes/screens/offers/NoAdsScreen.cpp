/*
 * Builds the panel that offers to remove the ads, together with the rewards that come with it, and
 * passes its changing parts to a NoAdsOfferView. AddNoAdsOfferPanel lays the card out from top to
 * bottom and AddBenefits fills the box in its middle. Most texts are created empty, because the
 * wording and the amounts are the view's to set through the widgets.
 */
#include "platform/ui/ParticleGraphic.h"
#include "platform/ui/layout/LayoutElement.h"
#include "scenes/screens/offers/OfferScreens.h"
#include "scenes/widgets/Widgets.h"

namespace tendrio::scenes {
namespace {

using game::NoAdsOfferView;
using game::UiKit::K;

// Lengths and speeds are multiplied by K, since the particle settings take them directly; the rate
// and the times are not lengths and stay as they are.
void AddSparkles(RectTransform& parent, const Box& box) {
    ParticleSettings& sparkles =
        AddRect(parent, "Sparkles", box.Centered()).Add<ParticleGraphic>().Particles().settings;
    sparkles.sprite = theme::Art("Light/Sparkle");
    // Nothing is emitted until the particles are started; once started they loop.
    sparkles.playOnAwake = false;
    sparkles.loop = true;
    sparkles.rate = 14;
    sparkles.area = Vector2{170, 46} * K;
    // At the top speed and the longest life a sparkle drifts 16 × 1.4 = 22.4 layout units.
    sparkles.speed = {4 * K, 16 * K};
    sparkles.lifetime = {0.8f, 1.4f};
    sparkles.size = {12 * K, 26 * K};
    sparkles.color = theme::Gold;
    sparkles.otherColor = theme::Ink;
    sparkles.fadeIn = 0.3f;
}

/// The hero beside a struck-out ad sign.
RectTransform& AddEmblem(RectTransform& panel, const Box& box) {
    RectTransform& emblem = AddRect(panel, "HeroIcon", box.Centered());
    AddRays(emblem, "Rays", at::Center(0, 0, 270, 270), theme::Gold.WithAlpha(0.3f));
    // The hero reaches x = -34 + 58 = 24 and the sign starts at 46 - 40 = 6, so the sign overlaps
    // the hero by 18 units.
    AddPicture(emblem, "Hero", at::Center(-34, 0, 116, 116), HeroPortrait("normal"));
    RectTransform& sign =
        AddPicture(emblem, "Sign", at::Center(46, 14, 80, 80), theme::Art("Surfaces/Round"), theme::Danger).Rt();
    AddIcon(sign, "Icon", at::Fill(8), "NoAds");
    return emblem;
}

IconAndText AddReward(RectTransform& line, std::string name, std::shared_ptr<Sprite> picture, Tone tone) {
    constexpr float Width = 106;
    RectTransform& tile = AddTile(line, std::move(name), at::Center(0, 0, Width, 112), tone).Rt();
    // States the tile's width to the line's layout, so that it does not depend on the picture or
    // the length of the text.
    tile.Add<LayoutElement>(LayoutElement::Settings{.preferredWidth = Width * K});
    return {tile, AddPicture(tile, "Icon", at::Top(0, 9, 50, 50), std::move(picture)),
            AddText(tile, "Text", at::BottomRow(7, 46, 6), "", type::Value.Sized(16).Wrapped())};
}

void AddBenefits(RectTransform& box, NoAdsOfferView::Widgets& widgets) {
    RectTransform& promise = AddRect(box, "Row_NoAds", at::Row(12, 56, 16));
    widgets.removeAdsText = AddText(promise, "Text", at::Fill(), "", type::Body.Rich());

    RectTransform& line = AddLineUp(box, "RewardsLine", at::Row(76, 112, 12), 10);
    // This tile starts with no picture, as the skin varies with the offer. That is why its icon is
    // stored for the view, while those of the stars and gems are not.
    const IconAndText skin = AddReward(line, "Row_Skin", nullptr, Tone::Cyan);
    const IconAndText stars = AddReward(line, "Row_Stars", StarSprite(), Tone::Indigo);
    const IconAndText gems = AddReward(line, "Row_Gems", GemSprite(), Tone::Indigo);
    widgets.skinBox = skin.root;
    widgets.skinIcon = skin.icon;
    widgets.newSkinText = skin.label;
    widgets.starsBox = stars.root;
    widgets.starsText = stars.label;
    widgets.gemsBox = gems.root;
    widgets.gemsText = gems.label;
}

} // namespace

NoAdsOfferView& AddNoAdsOfferPanel(RectTransform& card) {
    RectTransform& panel = AddPanel(card, NoAdsOfferView::PanelName);
    AddCard(panel, "Frame", at::Fill());

    NoAdsOfferView::Widgets widgets;
    widgets.card = panel;
    // The sparkles and the emblem share this box, which ends at 72 + 124 = 196. The benefits
    // follow from 206 to 410 and the line about reward ads from 418.
    const Box stage = at::Top(0, 72, 220, 124);
    AddSparkles(panel, stage);
    widgets.heroIcon = AddEmblem(panel, stage);
    widgets.titleText = AddText(panel, "Title", at::Row(22, 44, 72).Centered(), "", type::Title.In(theme::Gold));
    widgets.benefitsBox = AddWell(panel, "BenefitsBox", at::Row(206, 204).Centered()).Rt();
    // Dereferences the box stored just above, so the two lines cannot be swapped.
    AddBenefits(*widgets.benefitsBox, widgets);

    widgets.keepRewardAdsText = AddText(panel, "KeepRewardAds", at::Row(418, 22), "", type::Caption.Sized(13));
    widgets.buyBtn =
        AddPriceButton(panel, "BuyButton", at::BottomRow(metric::CardPadding, 68), Tone::Gold, "", GemSprite());
    widgets.priceText = CaptionOf(*widgets.buyBtn);
    widgets.priceGemIcon = IconOf(*widgets.buyBtn).Owner();
    widgets.closeBtn = AddCloseButton(panel);
    return panel.Add<NoAdsOfferView>(std::move(widgets));
}

} // namespace tendrio::scenes
