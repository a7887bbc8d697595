/*
 * Checks the three cards that ask something of the player: the rating card, the special offer with
 * its boosts for stars, and the offer to remove ads. Their events are recorded under short names
 * in one list, so a test can check the order as well as the content, and reading the list with
 * Heard starts a new one. The tests play the driver's part too: they spend from the wallet and
 * then tell the card that a purchase succeeded or was refused. Many act in the middle of an
 * animation, to see that the card still ends in the right state.
 */
#include "game/ui/kit/Theme.h"
#include "game/ui/offers/NoAdsOfferView.h"
#include "platform/device/Device.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/scenes/screens/ScreensTest.h"

namespace tendrio::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct RateUs : ScreensTest {
    RateUs() {
        Listen(ui.OnRateUsSkipped, "later");
        Listen(ui.OnRateUsSubmitted, "rated");
        Listen(ui.OnRateUsClosed, "closed");
        // Opened links go into the same list, which shows whether the store opens before the
        // rating is reported.
        Listen(Device::UrlOpened(), "opened");
    }
};

TEST_F(RateUs, OnlyAGoodRatingOpensTheStore) {
    const auto rate = [this](const char* star) {
        ui.ShowRateUs(0);
        Wait(1);
        EXPECT_FALSE(IsShowing("RateButton"));
        // A first choice that the second must replace: if Star5 stuck, the low rating would open
        // the store.
        Tap("Star5");
        Tap(star);
        Wait(0.4f);
        Tap("RateButton");
        Wait(0.4f);
        return Heard();
    };
    // Three stars are reported with false and open nothing. Four are enough for the store, which
    // opens before the report.
    EXPECT_THAT(rate("Star3"), ElementsAre("rated 3 false", "closed"));
    EXPECT_THAT(rate("Star4"),
                ElementsAre(testing::MatchesRegex("opened https://.*/com.tendrio.game"), "rated 4 true", "closed"));
    EXPECT_TRUE(IsShowing("MenuPanel"));
}

TEST_F(RateUs, AStarTappedDuringTheOpeningLeavesTheCardWhole) {
    // While the card fades and grows, and while its stars pop in one by one, the later ones still unseen.
    for (const float moment : {0.03f, 0.15f, 0.25f, 0.42f, 0.5f}) {
        SCOPED_TRACE(moment);
        // Closes the card of the round before, so that the entrance starts afresh.
        ui.HideOverlay();
        ui.ShowRateUs(0);
        Wait(moment);
        Tap("Star2");
        Wait(1);
        EXPECT_EQ(Find<CanvasGroup>("RateUsPanel").Alpha(), 1);
        EXPECT_EQ(Find("RateUsPanel").GetTransform().LocalScale().x, 1);
        for (const char* star : {"Star1", "Star2"}) EXPECT_EQ(Find(star).GetTransform().LocalScale().x, 1) << star;
        // Stars beyond the chosen one rest at a smaller size, even if the tap came before they had
        // popped in.
        for (const char* star : {"Star3", "Star4", "Star5"})
            EXPECT_FLOAT_EQ(Find(star).GetTransform().LocalScale().x, 0.84f) << star;
        EXPECT_EQ(Find("RateButton").GetTransform().LocalScale().x, 1);
        EXPECT_TRUE(CanTap("RateButton"));
    }
}

TEST_F(RateUs, ClosingCutShortIsReportedUnlessTheCardIsBack) {
    ui.ShowRateUs(7);
    Wait(1);
    Tap("LaterButton");
    // Reopened before the closing animation ends, so the card is not closed after all and must not
    // say so.
    ui.ShowRateUs(7);
    Wait(1);
    EXPECT_THAT(Heard(), ElementsAre("later"));

    Tap("LaterButton");
    // Here another card cuts the closing short. The rating card is really gone, and the report
    // must still come.
    ui.ShowSettings({}, true, false);
    Wait(0.5f);
    EXPECT_THAT(Heard(), ElementsAre("later", "closed"));
    EXPECT_TRUE(IsShowing("SettingsPanel"));
}

TEST_F(RateUs, MayBeDestroyedWhileItCloses) {
    ui.ShowRateUs(0);
    Wait(1);
    Tap("LaterButton");
    // The end of the closing animation is what reports "closed", so once the object is destroyed
    // nothing more may be heard.
    Find("Game").Destroy();
    Wait(0.5f);
    EXPECT_THAT(Heard(), ElementsAre("later"));
}

struct SpecialOffer : ScreensTest {
    SpecialOffer() {
        Listen(ui.OnSpecialOfferBuyRevive, "revive");
        Listen(ui.OnSpecialOfferBuyEnergyBoost, "energy");
        Listen(ui.OnSpecialOfferBuyShield, "shield");
        Listen(ui.OnSpecialOfferWatchAd, "ad");
        Listen(ui.OnSpecialOfferClosed, "closed");
    }
    float AlphaOf(std::string_view row) const { return Find<CanvasGroup>(row).Alpha(); }

    /// Opens the card on 100 stars and pays 50 of them for a shield.
    void BuyAShieldOutOf100(bool closesAfterEachBuy) {
        wallet->Add(Currency::Star, 100);
        ui.ShowSpecialOffer(wallet, {}, closesAfterEachBuy, false, false, true);
        Step();
        // The stars leave the wallet before the card is told, and the call carries both the price
        // and the balance left, here 50 and 50. From these the card works back to the 100 it
        // counts down from.
        wallet->TrySpend(Currency::Star, 50);
        ui.PlaySpecialOfferPurchaseSuccess(SpecialOfferRewardType::Shield, 50, 50, closesAfterEachBuy, true, false);
    }

    /// Each figure that the balance shows over the next 90 frames, once.
    std::vector<std::string> BalancesShown() {
        std::vector<std::string> balances;
        // Reads before it steps, so the first entry is the figure shown before any frame has
        // passed.
        for (int frame = 0; frame < 90; ++frame, Step()) {
            const std::string shown = TextOf("Popup/Balance");
            if (balances.empty() || balances.back() != shown) balances.push_back(shown);
        }
        return balances;
    }
};

TEST_F(SpecialOffer, RowsShowWhatIsOwnedOrTooDearAndTheAdComesWhenReady) {
    GameConfig config;
    // The price equals the balance exactly, which must still count as affordable. The revive costs
    // 50 and is one star too dear.
    config.specialOffer.energyBoostCost = 49;
    wallet->Add(Currency::Star, 49);
    bool adReady = false;
    ui.ShowSpecialOffer(wallet, config, false, true, false, [&] { return adReady; });
    Wait(0.4f);
    // Three levels of fading: 0.65 for a price out of reach, 1 for one that can be paid and 0.35
    // for a boost already owned.
    EXPECT_THAT((std::array{AlphaOf("Row_Revive"), AlphaOf("Row_Energy"), AlphaOf("Row_Shield")}),
                ElementsAre(0.65f, 1, 0.35f));
    EXPECT_FALSE(CanTap("Row_Shield/BuyButton"));
    // Bought reads apart from too dear.
    EXPECT_TRUE(IsShowing("Row_Shield_Owned"));
    EXPECT_FALSE(IsShowing("Row_Shield/BuyButton"));
    EXPECT_FALSE(IsShowing("Row_Revive_Owned"));
    EXPECT_EQ(TextOf("Row_Revive/BuyButton"), "50");
    EXPECT_FALSE(IsShowing("CollectAllButton"));
    // Too dear reads apart from what the balance pays: a price marked short on a face without colour.
    const auto priceInk = [&](std::string_view row) {
        return Find<Label>(fmt::format("{}/BuyButton/Content/Label", row)).GetColor();
    };
    EXPECT_EQ(priceInk("Row_Revive"), theme::Danger);
    EXPECT_EQ(priceInk("Row_Energy"), theme::Ink);
    EXPECT_NE(Find<Image>("Row_Revive/BuyButton").GetColor(), Find<Image>("Row_Energy/BuyButton").GetColor());

    adReady = true;
    Step();
    // The shield is no longer passed as owned, so its button works again. The ad button stays
    // although the readiness callback is empty this time.
    ui.RefreshSpecialOfferState(wallet, false, false, false, FenkUIRoot::AdReadiness());
    // The revive is still too dear, yet its button reports the tap. Refusing it is left to whoever
    // listens.
    for (const char* button : {"Row_Revive/BuyButton", "Row_Energy/BuyButton", "Row_Shield/BuyButton",
                               "CollectAllButton", "Popup/CloseButton"})
        Tap(button);
    EXPECT_THAT(Heard(), ElementsAre("revive", "energy", "shield", "ad", "closed"));
}

TEST_F(SpecialOffer, ATapThatTheStarsCannotPaySaysHowManyMoreItNeeds) {
    wallet->Add(Currency::Star, 38);
    ui.ShowSpecialOffer(wallet, {}, false, false, false, true);
    Wait(0.4f);
    EXPECT_EQ(TextOf("Row_Revive/Detail"), "Come back from one fall");

    // What the driver answers a tap on a price that the balance cannot pay.
    ui.PlaySpecialOfferInsufficientFeedback(SpecialOfferRewardType::Revive);
    Step();
    // The price of 50 less the 38 stars in the wallet.
    EXPECT_EQ(TextOf("Row_Revive/Detail"), "Need 12 more");
    EXPECT_EQ(Find<Label>("Row_Revive/Detail").GetColor(), theme::Danger);
    EXPECT_EQ(TextOf("Row_Energy/Detail"), "Launch into star mode") << "only the row tapped";
    CheckScreen("special offer after a refused tap");
    // A refresh on the same balance must not wipe the message away.
    ui.RefreshSpecialOfferState(wallet, false, false, false, true);
    EXPECT_EQ(TextOf("Row_Revive/Detail"), "Need 12 more") << "until the balance pays";

    // Brings the balance to exactly 50, and the next refresh restores the description and the
    // colour of the price.
    wallet->Add(Currency::Star, 12);
    ui.RefreshSpecialOfferState(wallet, false, false, false, true);
    EXPECT_EQ(TextOf("Row_Revive/Detail"), "Come back from one fall");
    EXPECT_EQ(Find<Label>("Row_Revive/BuyButton/Content/Label").GetColor(), theme::Ink);
}

TEST_F(SpecialOffer, APurchaseCountsTheBalanceDownAndTheLastOneCloses) {
    BuyAShieldOutOf100(true);
    // A refresh in the middle of the flight must not jump the figure to the wallet's 50.
    ui.RefreshSpecialOfferState(wallet, true, true, false, true);
    // Six stars share the 50, and each landing is rounded: 100 - 8.33 shows 92, then 83.33 shows
    // 83.
    EXPECT_THAT(BalancesShown(), ElementsAre("100", "92", "83", "75", "67", "58", "50"));
    EXPECT_FLOAT_EQ(AlphaOf("Row_Shield"), 0.35f);
    EXPECT_THAT(Heard(), IsEmpty());

    wallet->TrySpend(Currency::Star, 50);
    // The first purchase left the card open. With this one it closes by itself, and no star may be
    // left in flight.
    ui.PlaySpecialOfferPurchaseSuccess(SpecialOfferRewardType::EnergyBoost, 50, 0, true, true, true);
    Wait(1.5f);
    EXPECT_THAT(Heard(), ElementsAre("closed"));
    EXPECT_FALSE(IsShowing("StarFlyer"));
}

TEST_F(SpecialOffer, APurchaseThatCutsAnotherShortCountsDownFromTheWallet) {
    BuyAShieldOutOf100(false);
    // Long enough for the first purchase to be under way, but not finished.
    Wait(0.2f);
    wallet->TrySpend(Currency::Star, 50);
    ui.PlaySpecialOfferPurchaseSuccess(SpecialOfferRewardType::EnergyBoost, 50, 0, false, true, true);
    // The cut purchase redraws the card from the wallet; from then on only the landing stars move the figure.
    EXPECT_THAT(BalancesShown(), ElementsAre("0", "42", "33", "25", "17", "8", "0"));
}

TEST_F(SpecialOffer, ARefusalEndsAPurchasesAnimationAndCollectingAllCloses) {
    ui.ShowSpecialOffer(wallet, {}, false, false, false, true);
    ui.PlaySpecialOfferPurchaseSuccess(SpecialOfferRewardType::Revive, 50, 0, true, false, false);
    Wait(0.2f);
    // The refusal stops the flight at once, and the figure goes straight to the final balance
    // instead of waiting for stars that will not land.
    ui.PlaySpecialOfferInsufficientFeedback(SpecialOfferRewardType::All);
    Step();
    EXPECT_FALSE(IsShowing("StarFlyer"));
    EXPECT_EQ(TextOf("Popup/Balance"), "0");
    EXPECT_FALSE(CanTap("Row_Revive/BuyButton"));

    // The marks and the footnote change immediately, while the closing follows after a moment in
    // which they can be read.
    ui.PlaySpecialOfferCollectAllSuccess();
    EXPECT_FALSE(IsShowing("CollectAllButton"));
    EXPECT_EQ(TextOf("Footnote"), "All three boosts are yours for this run.");
    for (const char* mark : {"Row_Revive_Owned", "Row_Energy_Owned", "Row_Shield_Owned"}) EXPECT_TRUE(IsShowing(mark));
    Wait(0.7f);
    EXPECT_THAT(Heard(), ElementsAre("closed"));
}

using NoAdsOffer = ScreensTest;

TEST_F(NoAdsOffer, ButtonsAnswerAfterTheEntranceUnlessBusy) {
    Listen(ui.OnNoAdsOfferBuy, "buy");
    Listen(ui.OnNoAdsOfferClosed, "close");
    Listen(ui.OnNoAdsOfferHidden, "hidden");
    ASSERT_TRUE(ui.ShowNoAdsOffer("", 1500, 0, nullptr));
    // The buttons stay shut while the rows come in. After 1.6 seconds that is still going on,
    // after 2.8 it is over.
    Wait(1.6f);
    EXPECT_FALSE(CanTap("NoAdsOfferPanel/BuyButton"));
    Wait(1.2f);
    EXPECT_EQ(TextOf("NoAdsOfferPanel/BuyButton"), "BUY");
    // No gems and no skin are offered, so their rows are left out and do not show a zero.
    EXPECT_EQ(TextOf("Row_Stars"), "1,500\nStars");
    EXPECT_FALSE(IsShowing("Row_Gems"));
    EXPECT_FALSE(IsShowing("Row_Skin"));

    Tap("NoAdsOfferPanel/BuyButton");
    // While a purchase is pending neither button may be tapped, so the card can be neither bought
    // from twice nor closed.
    ui.SetNoAdsOfferBusy(true);
    EXPECT_FALSE(CanTap("NoAdsOfferPanel/BuyButton"));
    EXPECT_FALSE(CanTap("NoAdsOfferPanel/CloseButton"));
    ui.SetNoAdsOfferBusy(false);
    Tap("NoAdsOfferPanel/CloseButton");
    ui.HideOverlay();
    EXPECT_THAT(Heard(), ElementsAre("buy", "close", "hidden"));
}

TEST_F(NoAdsOffer, ItsBeatSlideFloatAndWiggleAreTheScenes) {
    auto& view = Find<NoAdsOfferView>("NoAdsOfferPanel");
    const RectTransform& row = RectTransform::Of(Find("Row_NoAds"));
    const RectTransform& hero = RectTransform::Of(Find("NoAdsOfferPanel/HeroIcon"));
    const RectTransform& buy = RectTransform::Of(Find("NoAdsOfferPanel/BuyButton"));
    // Read before the card is shown, since the entrance moves the row away from its place.
    const Vector2 rowRest = row.AnchoredPosition();
    const Vector2 heroRest = hero.AnchoredPosition();
    // Over three seconds after the entrance: how far the hero strayed and the buy button turned.
    const auto idle = [&] {
        // Keeps the largest value over all frames. DeltaAngle measures the shorter way round, so a
        // turn to 353 degrees counts as 7.
        float strayed = 0, turned = 0;
        for (int frame = 0; frame < 180; ++frame, Step()) {
            strayed = std::max(strayed, (hero.AnchoredPosition() - heroRest).Magnitude());
            turned = std::max(turned, std::abs(DeltaAngle(0, buy.LocalAngle())));
        }
        return std::pair{strayed, turned};
    };

    // A very short beat ends the entrance within the 0.8 seconds waited below. Zero for the float
    // and the wiggle switches them off, so the idle card must not move at all.
    view.motion = {.beat = 0.01f, .rowSlide = 300, .heroFloat = 0, .wiggleEvery = 0};
    ASSERT_TRUE(ui.ShowNoAdsOffer("", 1500, 0, nullptr));
    EXPECT_FLOAT_EQ(row.AnchoredPosition().x, rowRest.x - 300);
    Wait(0.8f);
    EXPECT_TRUE(CanTap("NoAdsOfferPanel/BuyButton"));
    EXPECT_EQ(idle(), (std::pair{0.f, 0.f}));
    ui.HideOverlay();

    // The slide is not named here and takes its default of 140, while the float and the wiggle are
    // on.
    view.motion = {.beat = 0.01f, .heroFloat = 20, .wiggleEvery = 0.5f};
    ASSERT_TRUE(ui.ShowNoAdsOffer("", 1500, 0, nullptr));
    EXPECT_FLOAT_EQ(row.AnchoredPosition().x, rowRest.x - 140);
    Wait(0.8f);
    const auto [strayed, turned] = idle();
    // The peak may fall between two frames, hence the tolerance.
    EXPECT_NEAR(strayed, 20, 0.5f);
    EXPECT_NEAR(turned, 7, 0.5f);
}

TEST_F(NoAdsOffer, APricePaidInGemsShowsTheGem) {
    // The price is the only argument that differs between the calls, so the icon must follow from
    // its text.
    const std::pair<const char*, bool> prices[] = {{"200 Gems", true}, {"$2.99", false}, {"", false}};
    for (const auto& [price, gem] : prices) {
        ASSERT_TRUE(ui.ShowNoAdsOffer(price, 0, 0, nullptr));
        Settle();
        EXPECT_EQ(IsShowing("NoAdsOfferPanel/BuyButton/Icon"), gem) << price;
    }
}

} // namespace
} // namespace tendrio::game
