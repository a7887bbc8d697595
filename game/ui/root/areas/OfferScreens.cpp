/*
 * Runs two offers: the special offer, with its timed button on the HUD, and the no-ads offer. Both
 * cards may be absent, and every path to them allows for that. The special offer is wired in
 * Connect or on a later lookup, whereas the no-ads card is searched for once, on first use.
 * Purchases are not decided here: button presses go out as stage events, and callers answer with
 * the refresh and play methods.
 */
#include "game/ui/root/areas/OfferScreens.h"

#include "game/core/services/AnalyticsVocabulary.h"
#include "game/ui/menu/MenuView.h"
#include "game/ui/offers/NoAdsOfferView.h"
#include "game/ui/offers/SpecialOfferView.h"
#include "game/ui/root/Stage.h"
#include "game/ui/run/HudView.h"

namespace tendrio::game {

void OfferScreens::Connect() {
    if (_stage.views.specialOffer) ConnectSpecialOffer();
    // The HUD itself must exist, but it may return no button, in which case there is nothing to
    // relay.
    if (SpecialOfferButtonView* button = _stage.views.hud->SpecialOfferButton()) {
        _stage.Relay(button->OnPressed, _stage.events.OnSpecialOfferButtonTapped);
        _stage.Relay(button->OnExpired, _stage.events.OnSpecialOfferButtonExpired);
    }
}

void OfferScreens::ConnectSpecialOffer() {
    SpecialOfferView& offer = *_stage.views.specialOffer;
    UiEvents& events = _stage.events;
    _stage.Relay(offer.OnBuyRevive, events.OnSpecialOfferBuyRevive);
    _stage.Relay(offer.OnBuyShield, events.OnSpecialOfferBuyShield);
    _stage.Relay(offer.OnBuyEnergyBoost, events.OnSpecialOfferBuyEnergyBoost);
    _stage.Relay(offer.OnWatchAd, events.OnSpecialOfferWatchAd);
    _stage.Relay(offer.OnClose, events.OnSpecialOfferClosed);
}

void OfferScreens::ShowSpecialOfferButton(float duration) {
    _stage.views.hud->ShowSpecialOfferButton(duration);
}

void OfferScreens::HideSpecialOfferButton() {
    _stage.views.hud->HideSpecialOfferButton();
}

bool OfferScreens::HasSpecialOfferPanel() {
    // Wires a card that turns up after Connect. The handle gives the answer, so a card wired
    // earlier also yields true.
    if (FindLate(_stage.views.specialOffer, _stage.Card(), "SpecialOfferPanel")) ConnectSpecialOffer();
    return static_cast<bool>(_stage.views.specialOffer);
}

void OfferScreens::ShowSpecialOffer(std::shared_ptr<IWalletService> wallet, const GameConfig& config, bool reviveOwned,
                                    bool shieldOwned, bool energyOwned, AdReadiness isAdReady) {
    if (!HasSpecialOfferPanel()) return;
    SpecialOfferView& offer = *_stage.views.specialOffer;
    _stage.Show(offer, CardStyle::Offer(SpecialOfferView::CardHeight));
    // The wallet and the readiness function are moved on, so neither parameter may be used after
    // this line.
    offer.Populate(std::move(wallet), config, reviveOwned, shieldOwned, energyOwned, std::move(isAdReady));
    _stage.TrackScreen(AnalyticsScreens::SpecialOffer, Arrival::Automatic);
}

void OfferScreens::ShowSpecialOffer(std::shared_ptr<IWalletService> wallet, const GameConfig& config, bool reviveOwned,
                                    bool shieldOwned, bool energyOwned, bool adReady) {
    ShowSpecialOffer(std::move(wallet), config, reviveOwned, shieldOwned, energyOwned,
                     AdReadiness([adReady] { return adReady; }));
}

void OfferScreens::RefreshSpecialOfferState(std::shared_ptr<IWalletService> wallet, bool reviveOwned, bool shieldOwned,
                                            bool energyOwned, AdReadiness isAdReady) {
    // A refresh never looks for the card or opens it; with no card the new state is dropped, and
    // ShowSpecialOffer must be given current values later.
    if (SpecialOfferView* offer = _stage.views.specialOffer.Get())
        offer->Refresh(std::move(wallet), reviveOwned, shieldOwned, energyOwned, std::move(isAdReady));
}

void OfferScreens::RefreshSpecialOfferState(std::shared_ptr<IWalletService> wallet, bool reviveOwned, bool shieldOwned,
                                            bool energyOwned, bool adReady) {
    if (SpecialOfferView* offer = _stage.views.specialOffer.Get())
        offer->Refresh(std::move(wallet), reviveOwned, shieldOwned, energyOwned, adReady);
}

void OfferScreens::PlaySpecialOfferPurchaseSuccess(SpecialOfferRewardType type, int cost, std::int64_t starsAfter,
                                                   bool reviveOwned, bool shieldOwned, bool energyOwned) {
    if (SpecialOfferView* offer = _stage.views.specialOffer.Get())
        offer->PlayPurchaseSuccess(type, cost, starsAfter, reviveOwned, shieldOwned, energyOwned);
}

void OfferScreens::PlaySpecialOfferInsufficientFeedback(SpecialOfferRewardType type) {
    if (SpecialOfferView* offer = _stage.views.specialOffer.Get()) offer->PlayInsufficientFeedback(type);
}

void OfferScreens::PlaySpecialOfferCollectAllSuccess() {
    if (SpecialOfferView* offer = _stage.views.specialOffer.Get()) offer->PlayCollectAllSuccess();
}

NoAdsOfferView* OfferScreens::NoAdsOffer() {
    // The exchange sets the flag and yields its old value, so only the first call gets past it to
    // FindLate. Later calls skip the search and the wiring and return whatever the handle holds. A
    // card added after a failed first search is therefore not found.
    if (!std::exchange(_noAdsOfferLooked, true) && FindLate(_noAdsOffer, _stage.Card(), NoAdsOfferView::PanelName)) {
        _stage.views.overlay->RegisterPanel(_noAdsOffer->Owner());
        _stage.Relay(_noAdsOffer->OnBuy, _stage.events.OnNoAdsOfferBuy);
        _stage.Relay(_noAdsOffer->OnClose, _stage.events.OnNoAdsOfferClosed);
        _stage.Relay(_noAdsOffer->OnHidden, _stage.events.OnNoAdsOfferHidden);
    }
    return _noAdsOffer.Get();
}

bool OfferScreens::ShowNoAdsOffer(std::string_view price, std::int64_t stars, std::int64_t gems,
                                  std::shared_ptr<Sprite> skinIcon) {
    NoAdsOfferView* offer = NoAdsOffer();
    // Tells the caller that no card opened, so it can carry on without waiting for a buy, close or
    // hidden event.
    if (!offer) return false;
    _stage.Show(*offer, CardStyle::Offer(NoAdsOfferView::CardHeight));
    offer->Populate(price, stars, gems, std::move(skinIcon));
    return true;
}

void OfferScreens::SetNoAdsOfferBusy(bool busy) {
    if (NoAdsOfferView* offer = NoAdsOffer()) offer->SetBusy(busy);
}

bool OfferScreens::NoAdsOfferVisible() {
    // Even this query may trigger the one lookup and its wiring, which is why the method is not
    // const.
    const NoAdsOfferView* offer = NoAdsOffer();
    return offer && offer->ActiveInHierarchy();
}

void OfferScreens::PlayNoAdsRewards(std::int64_t stars, std::int64_t gems, std::shared_ptr<Sprite> skin,
                                    std::int64_t starsBefore, std::int64_t gemsBefore) {
    // The order here differs from the parameters: the balances come before the skin. A call with
    // 500 stars, 20 gems, a skin and earlier balances of 100 and 5 gives {500, 20, 100, 5, skin}.
    PurchaseRewards rewards{stars, gems, starsBefore, gemsBefore, std::move(skin)};
    // The card only supplies the starting points. Without it the origins keep their defaults and
    // the menu still plays the rewards.
    if (const NoAdsOfferView* offer = NoAdsOffer()) {
        rewards.StarsFrom = offer->StarsOrigin();
        rewards.GemsFrom = offer->GemsOrigin();
        rewards.SkinFrom = offer->SkinOrigin();
    }
    _stage.views.menu->PlayPurchaseRewards(rewards);
}

} // namespace tendrio::game
