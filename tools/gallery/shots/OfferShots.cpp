/*
 * Captures the offer cards one after another: the special offer, the no-ads offer and the rating
 * request. Each helper opens its own card, then changes its state in place or taps it, so the
 * order of calls inside a helper matters more than the order of the helpers.
 */
#include "scenes/widgets/Surfaces.h"
#include "tools/gallery/shots/Shots.h"

namespace tendrio::gallery {
namespace {

using namespace game;

void ShootSpecialOffer(Gallery& gallery) {
    FenkUIRoot& ui = gallery.Ui();
    const auto& wallet = gallery.Wallet();
    wallet->Add(Currency::Star, 90);
    ui.ShowSpecialOffer(wallet, {}, false, false, false, true);
    gallery.Shot("special");

    // The animation is told the price and what is left, so the spending comes first: 90 stars less
    // 50 gives the 40 passed below.
    wallet->TrySpend(Currency::Star, 50);
    ui.PlaySpecialOfferPurchaseSuccess(SpecialOfferRewardType::Shield, 50, 40, false, true, false);
    gallery.Shot("special-buying", 0.38f);
    ui.RefreshSpecialOfferState(wallet, false, true, false, false);
    gallery.Shot("special-poor-no-ad");

    wallet->Add(Currency::Star, LongNumber);
    ui.RefreshSpecialOfferState(wallet, true, true, false, true);
    gallery.Shot("special-richest");
    ui.PlaySpecialOfferCollectAllSuccess();
    gallery.Shot("special-collected", 0.3f);
}

void ShootNoAds(Gallery& gallery) {
    constexpr float Entrance = 2.6f;
    gallery.Ui().ShowNoAdsOffer("$2.99", 1500, 50, scenes::HeroPortrait("icon"));
    gallery.Shot("no-ads", Entrance);
    gallery.Ui().ShowNoAdsOffer("", LongNumber, 0, nullptr);
    // The busy state is set on the card that is already open, so it has to follow the call that
    // shows it.
    gallery.Ui().SetNoAdsOfferBusy(true);
    gallery.Shot("no-ads-busy");
}

void ShootRateUs(Gallery& gallery) {
    gallery.Ui().ShowRateUs(0);
    gallery.Shot("rate-us");
    gallery.Tap("Star4");
    gallery.Shot("rate-us-rated");
}

} // namespace

void ShootOffers(Gallery& gallery) {
    ShootSpecialOffer(gallery);
    ShootNoAds(gallery);
    ShootRateUs(gallery);
}

} // namespace tendrio::gallery
