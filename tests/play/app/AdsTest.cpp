/*
 * Plays through rewarded and interstitial ads from the player's side and checks what they leave
 * behind: the reward, the sound, the reported events and the saved view counts. Most tests reach
 * an ad by dying in a run and asking for a revive, while some call the bridge directly. HouseAds
 * is shared by the app and the tests, so a test sets its failure switches before the launch that
 * is to meet them.
 */
#include "app/ads/AdsService.h"
#include "app/ads/FenkAdsBridge.h"
#include "app/ads/MaxAdsProvider.h"
#include "app/shop/inventory/InventoryService.h"
#include "app/shop/items/ItemsService.h"
#include "app/startup/levels/LevelsService.h"
#include "platform/sdk/ads/HouseAds.h"
#include "platform/sdk/attribution/JournalAttribution.h"
#include "tests/play/app/ReportsTest.h"
#include "tests/support/Listening.h"

namespace tendrio::app {
namespace {

using testing::ElementsAre;

class Ads : public ReportsTest {
protected:
    static HouseAds::Unit& RewardedUnit() { return HouseAds::Instance().UnitOf(AdFormat::Rewarded); }
    // Lets the sound settle first, so that the half second measured holds no remains of what
    // played before.
    static float Loudness() {
        Settled();
        return PeakOf(Listen(0.5f));
    }

    // Expects the menu to be up, and returns once the button is tapped, without waiting for the
    // ad.
    void AskForARevive() {
        StartRun();
        Die();
        TapWhenReady("ReviveButton");
    }
    // The close button belongs to the ad, so its disappearance shows that the ad itself has gone
    // and the game is back.
    void WatchToTheEnd() {
        WaitUntilShowing("HouseAd/ContinueButton");
        TapWhenReady("HouseAd/ContinueButton");
        WaitUntilHidden("HouseAd/CloseButton");
    }
};

TEST_F(Ads, AWatchedAdRevivesInSilenceAndIsReportedInOrder) {
    LaunchAppToMenu();
    AskForARevive();
    Wait(HouseAds::RewardedSeconds / 2);
    EXPECT_EQ(TextOf("HouseAd/Seconds"), "3");
    EXPECT_EQ(Loudness(), 0);
    // The ad is still running here, so its completion must not have been reported yet.
    EXPECT_THAT(EventNames("rw_ad"), ElementsAre("rw_ad_clicked", "rw_ad_impression"));

    WatchToTheEnd();
    EXPECT_TRUE(Sim().Reviving());
    EXPECT_GT(Loudness(), 0);
    EXPECT_THAT(EventNames("rw_ad"), ElementsAre("rw_ad_clicked", "rw_ad_impression", "rw_ad_completed"));
    EXPECT_EQ(Last("rw_ad_completed"),
              R"({"placement":"revive","network":"House","reward_type_1":"revive","amount_1":1})");
    EXPECT_EQ(JsonJournal::Read(JournalAttribution::File()).back()["unit"], "rewarded");
    // The whole map is compared, so an additional field in the document would fail this too.
    EXPECT_EQ(Saved("global/ads"), cloud::Value(cloud::Map{{"RewardedViews", 1}, {"InterstitialViews", 0}}));

    // A new launch has to read the count back from storage.
    Restart();
    WaitUntilLoaded();
    EXPECT_EQ(The<AdsService>().Progress()->RewardedViews, 1);
}

TEST_F(Ads, AnAdThatIsClosedEarlyDoesNotReviveAndMinimisingDoesNotRunItsClock) {
    LaunchAppToMenu();
    AskForARevive();
    Wait(1);
    Host().SetPaused(true);
    // The pause lasts as long as a whole ad. If the ad's clock ran on meanwhile, closing it
    // afterwards would count as watched and revive the player.
    Wait(HouseAds::RewardedSeconds);
    Host().SetPaused(false);
    Step(2);
    Tap("HouseAd/CloseButton");
    WaitUntilShowing("GameOverPanel");
    EXPECT_FALSE(Sim().Reviving());
    EXPECT_EQ(AudioEngine::Instance().ListenerVolume(), 1);
    // The completed event also goes out for an ad closed early, so by itself it does not mean that
    // a reward was earned.
    EXPECT_EQ(EventNames("rw_ad").back(), "rw_ad_completed");
}

TEST_F(Ads, EscapeClosesTheAdAndNothingBelowIt) {
    LaunchAppToMenu();
    TapWhenReady("EndlessCard");
    TapWhenReady("CollectAllButton");
    Wait(1);
    EXPECT_FALSE(CanTap("SpecialOfferPanel/CloseButton"));
    PressKey(Key::Escape);
    WaitUntilHidden("HouseAd/CloseButton", 0.1f);
    // The offer's own button still works, which shows that Escape was used up by the ad and did
    // not reach the panel below.
    TapWhenReady("CollectAllButton");
    WatchToTheEnd();
    EXPECT_TRUE(Sim().hasShield);
}

TEST_F(Ads, AfterFailedLoadsTheNextAdComesWithAGrowingDelay) {
    RewardedUnit().loadsToFail = 3;
    LaunchAppToMenu();
    EXPECT_EQ(RewardedUnit().requests, 2);

    // The optional tells "not answered yet" from "answered no". No frame runs between the call and
    // the check, so the bridge has to answer within the call.
    std::optional<bool> earned;
    FenkAdsBridge().ShowRewarded("revive", [&](bool answer) { earned = answer; });
    EXPECT_EQ(earned, false);
    EXPECT_THAT(DismissPopup(), testing::HasSubstr("No ad is available"));
    EXPECT_EQ(Last("rw_ad_not_available"),
              R"({"error_code":204,"error_message":"No ad is on offer","placement":"revive"})");

    WaitUntil("the third load", [] { return RewardedUnit().requests == 3; }, 8);
    // The third load fails as well. The fourth must not have succeeded 15.5 seconds later, but is
    // due within about a second after that, a longer wait than the 8 seconds allowed for the
    // third.
    Wait(15.5f);
    EXPECT_FALSE(FenkAdsBridge().RewardedReady());
    Wait(1);
    AskForARevive();
    WatchToTheEnd();
    EXPECT_TRUE(Sim().Reviving());
    // The growing delay ends with a success: the ad after it is ready almost immediately.
    WaitUntil("the next ad is loaded at once", [] { return FenkAdsBridge().RewardedReady(); }, 0.1f);
}

TEST_F(Ads, OneThatFailsToDisplayGivesTheSoundBackAndIsReplaced) {
    RewardedUnit().showsToFail = 1;
    ExpectLog("Rewarded Video Display Failed, Code: -4205");
    LaunchAppToMenu();
    AskForARevive();
    WaitUntilShowing("GameOverPanel");
    // An ad that never appeared leaves no impression, only the click and the failure.
    EXPECT_THAT(EventNames("rw_ad"), ElementsAre("rw_ad_clicked", "rw_ad_not_available"));
    EXPECT_EQ(AudioEngine::Instance().ListenerVolume(), 1);
    WaitUntil("the next ad is loaded", [] { return FenkAdsBridge().RewardedReady(); }, 0.1f);
}

TEST_F(Ads, WithoutMediationTheGameOffersNoReviveButTheDebugSkipStillPays) {
    HouseAds::Instance().failsToStart = true;
    ExpectLog("Ads Init Failed: AdsProviderUnavailableReport { Code = -1, Message = Initialization failed }");
    LaunchAppToMenu();
    StartRun();
    Die();
    WaitUntilShowing("GameOverPanel", 3);
    EXPECT_EQ(Last("ads_not_available"), R"({"error_code":-1,"error_message":"Initialization failed"})");

    bool earned = false;
    The<AdsService>().Rewarded.Skip = true;
    FenkAdsBridge().ShowRewarded("revive", [&](bool answer) { earned = answer; });
    // The skip pays within the call, needs no working provider and reports no ad event.
    EXPECT_TRUE(earned);
    EXPECT_TRUE(EventNames("rw_ad").empty());
}

TEST_F(Ads, InterstitialsFollowRunsUntilThePlayerBuysTheNoAdsPack) {
    Cloud().SetRemoteConfig(R"({"iAd_data": {"value": {"first_run_threshold": 1, "repeat_run_interval": 1,
                                "min_run_duration": 0.1, "trigger_timing": "level_complete"}}})");
    // Without a revive offer, a death ends the run directly, and the interstitial can follow.
    options.tuning.revive.enabled = false;
    LaunchAppToMenu();
    StartRun();
    Die();
    WaitUntilShowing("HouseAd/Seconds");
    // Nothing is tapped here: the interstitial has to close by itself when its time is up.
    WaitUntilHidden("HouseAd/Seconds", HouseAds::InterstitialSeconds + 0.1f);
    EXPECT_EQ(JsonJournal::Read(JournalAttribution::File()).back()["unit"], "interstital");

    The<InventoryService>().Set(The<ItemsService>().Shortcuts().Gem, 200);
    TapWhenReady("GameOverPanel/MenuButton");
    TapWhenReady("MenuPanel/NoAds");
    TapWhenReady("NoAdsOfferPanel/BuyButton");
    WaitUntilHidden("NoAdsOfferPanel/BuyButton");

    // The first round tests the purchase in the session that made it, the second after it has been
    // loaded again.
    for (const bool afterRestart : {false, true}) {
        if (afterRestart) {
            Restart();
            WaitUntilLoaded();
        }
        StartRun();
        Die();
        Wait(3);
    }
    // One log line for each run proves that an ad was due and was held back by the purchase,
    // rather than by the interval between ads.
    EXPECT_EQ(LogCount("player owns No Ads"), 2) << "both runs were due an ad";
    EXPECT_THAT(EventNames("int_ad"), ElementsAre("int_ad_impression", "int_ad_completed"));
    // Owning the pack leaves rewarded ads available.
    EXPECT_TRUE(FenkAdsBridge().RewardedReady());
}

TEST_F(Ads, AUnitWithoutAnIdIsNeverReadyWhileTheOtherWorks) {
    LaunchAppOnSample();
    WaitUntilLoaded();
    MaxAdsProvider provider(HouseAds::Instance());
    // Only the rewarded ID is copied from the app's provider, so the interstitial unit stays
    // without one. The cast throws if the app uses another provider type.
    provider.Rewarded().ID = dynamic_cast<MaxRewardedAdsProvider&>(The<AdsService>().Provider->Rewarded()).ID;
    provider.Initialize({});
    WaitUntil("the provider has started", [&] { return LogCount("Interstitial Ad Unit ID is empty") == 1; });
    WaitUntil("a rewarded ad is ready", [&] { return provider.Rewarded().IsAvailable(); });
    EXPECT_FALSE(provider.Interstitial().IsAvailable());
}

TEST_F(Ads, AnAdOutlastsTheSceneThatAskedForItAndQuittingEndsIt) {
    LaunchAppToMenu();
    AskForARevive();
    // Replaces the scene while the ad is still showing, so the ad must not depend on the objects
    // that requested it.
    The<LevelsService>().Reload();
    WatchToTheEnd();
    WaitUntilTappable("EndlessCard");
    EXPECT_EQ(AudioEngine::Instance().ListenerVolume(), 1);

    AskForARevive();
    Wait(1);
    Restart();
    WaitUntilLoaded();
    // The second view is the ad that Restart cut off after a second: it is counted although nobody
    // watched it to the end.
    EXPECT_EQ(The<AdsService>().Progress()->RewardedViews, 2);
}

} // namespace
} // namespace tendrio::app
