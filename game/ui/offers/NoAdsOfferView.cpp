/*
 * Fills the no-ads card and passes its two button taps on as events. Populate stores the price,
 * rewards and skin, and ApplyStrings writes them out from those fields, so a change of locale can
 * redraw the card without the caller. The motion object plays while the card is enabled and is
 * stopped when it is disabled.
 */
#include "game/ui/offers/NoAdsOfferView.h"

#include "game/ui/kit/Loc.h"
#include "platform/base/Strings.h"

namespace tendrio::game {
namespace {

constexpr std::string_view RemoveAdsFallback =
    "<color=#D2E8F5>Remove </color><color=#F77674>forced ads</color>"
    "<color=#D2E8F5>\ninterruptions.\nRewarded videos\nwill still be available</color>";

NoAdsOfferMotion::Parts MovingParts(const NoAdsOfferView::Widgets& widgets) {
    return {.card = *widgets.card,
            .title = widgets.titleText->Rt(),
            .hero = *widgets.heroIcon,
            .benefitsBox = *widgets.benefitsBox,
            .rewards = {widgets.skinBox.Get(), widgets.starsBox.Get(), widgets.gemsBox.Get()},
            .buy = widgets.buyBtn->Rt(),
            .price = widgets.priceText->Rt(),
            .close = widgets.closeBtn->Rt()};
}

// A count of zero or less hides the box, though its label is still written. With 3 and "Stars" the
// label gets the count on one line and the word below it.
void SetReward(RectTransform& box, Label& label, std::int64_t count, std::string_view word) {
    label.SetText(Format("{0:n0}\n{1}", count, word));
    box.SetActive(count > 0);
}

} // namespace

// The parts are taken from `_widgets`, since the parameter has been moved from by then. This
// relies on `_widgets` being declared before `_motion`.
NoAdsOfferView::NoAdsOfferView(Widgets widgets)
    : _widgets(std::move(widgets)), _motion(MovingParts(_widgets), motion) {}

void NoAdsOfferView::OnCreate() {
    _widgets.buyBtn->OnClick.Subscribe(*this, [this] { OnBuy.Raise(); });
    _widgets.closeBtn->OnClick.Subscribe(*this, [this] { OnClose.Raise(); });
    Loc::LocaleChanged().Subscribe(*this, &NoAdsOfferView::ApplyStrings);
}

void NoAdsOfferView::OnDisable() {
    _motion.Stop();
    if (!ActiveSelf()) OnHidden.Raise();
}

void NoAdsOfferView::Populate(std::string_view price, std::int64_t stars, std::int64_t gems,
                              std::shared_ptr<Sprite> skinIcon) {
    _price = price;
    _stars = stars;
    _gems = gems;
    _skin = std::move(skinIcon);
    // Frees the buttons that a purchase on an earlier showing may have left disabled.
    SetBusy(false);
    ApplyStrings();
}

void NoAdsOfferView::SetBusy(bool busy) {
    _widgets.buyBtn->SetInteractable(!busy);
    _widgets.closeBtn->SetInteractable(!busy);
}

// Reads the stored fields, so Populate must set them first. An empty price also hides the gem
// icon, as it cannot end with the currency's name.
void NoAdsOfferView::ApplyStrings() {
    _widgets.titleText->SetText(Loc::GetOr("noads_title", "No Ads Offer"));
    _widgets.removeAdsText->SetText(Loc::GetOr("noads_remove_forced_ads", RemoveAdsFallback));
    _widgets.keepRewardAdsText->SetText(ToUpper(Loc::GetOr("keeprewardads", "Keep optional ads for rewards!")));
    _widgets.priceText->SetText(_price.empty() ? ToUpper(Loc::GetOr("buy", "Buy")) : _price);
    // The shop writes a cost as its count and the currency's name, as in "200 Gems".
    _widgets.priceGemIcon->SetActive(_price.ends_with(" " + Loc::GetOr("item_gem", "Gems")));

    SetReward(*_widgets.starsBox, *_widgets.starsText, _stars, "Stars");
    SetReward(*_widgets.gemsBox, *_widgets.gemsText, _gems, "Gems");
    _widgets.newSkinText->SetText(Loc::GetOr("noads_new_skin", "New\nSkin"));
    _widgets.skinIcon->SetSprite(_skin);
    _widgets.skinBox->SetActive(_skin != nullptr);
}

} // namespace tendrio::game
