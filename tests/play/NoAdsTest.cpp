/*
 * Plays a purchase from the menu card twice, once refused and once granted, against a shop that
 * holds each answer back until the test gives it. The test and the game share one shop object, so
 * a change to its ownership flag is what the game reads next.
 */
#include "game/services/null/NullServices.h"
#include "tests/play/GameTest.h"

namespace tendrio::game {
namespace {

/// Sells the offer with a pink skin, and answers when the test says.
struct SlowShop : NullShopService {
    bool owned = false;
    // The answers still owed, in the order of the taps: index 0 is the first purchase, index 1 the
    // second.
    std::vector<DoneCallback> purchases;

    bool NoAdsOffered() const override { return !owned; }
    std::optional<std::string> NoAdsPrice() const override { return "$2.99"; }
    std::int64_t NoAdsReward(Currency) const override { return 100; }
    std::optional<TendrioColor> TryGetNoAdsSkin() const override { return TendrioColor::Pink; }
    bool OwnsPurchasedSkin(TendrioColor color) const override { return owned && color == TendrioColor::Pink; }
    void BuyNoAds(std::string_view, DoneCallback onDone) override { purchases.push_back(std::move(onDone)); }
};

using NoAds = GameTest;

TEST_F(NoAds, AFailedPurchaseKeepsTheCardAndAGrantedOneUnlocksTheSkinAndIsReportedOnce) {
    const auto shop = std::make_shared<SlowShop>();
    GivenScriptedServices();
    FenkShopHook::SetProvider([shop] { return shop; });
    LaunchToMenu();
    TapWhenReady("MenuPanel/NoAds");
    TapWhenReady("BuyButton");
    shop->purchases.at(0)(false);
    EXPECT_FALSE(save.IsSkinUnlocked(TendrioColor::Pink));

    // This second tap also proves that the card outlived the refusal.
    TapWhenReady("BuyButton");
    // Ownership has to change before the answer, since the game may ask for it as soon as it is
    // told.
    shop->owned = true;
    shop->purchases.at(1)(true);
    WaitUntilTappable("EndlessCard");
    EXPECT_FALSE(IsShowing("MenuPanel/NoAds"));
    EXPECT_TRUE(save.IsSkinUnlocked(TendrioColor::Pink));
    // One entry in all: the refused purchase must not appear here either.
    EXPECT_THAT(reports->popups, testing::ElementsAre("no_ads_mainmenu success"));
}

} // namespace
} // namespace tendrio::game
