/*
 * Follows what is offered around a run: boosts before it, a button during it, a revive or an
 * advertisement after it. The services are scripted, so an ad goes on until the test calls Finish,
 * and what the game does in the meantime can be checked. Tuning is changed before the launch in
 * each case.
 */
#include "tests/play/GameTest.h"

namespace tendrio::game {
namespace {

using testing::ElementsAre;

class Offers : public GameTest {
protected:
    Offers() { GivenScriptedServices(); }

    void OpenSpecialOffer() {
        LaunchToMenu();
        TapWhenReady("EndlessCard");
        WaitUntilShowing("SpecialOfferPanel");
    }
};

TEST_F(Offers, StarsBuyTwoBoostsButNotAThirdAndTheReviveWorksOnce) {
    GivenStars(120);
    OpenSpecialOffer();
    // The stars are spent in this order. Revive and shield bring 120 down to 20, and the third tap
    // must neither take stars nor grant the energy boost.
    for (const char* row : {"Row_Revive/BuyButton", "Row_Shield/BuyButton", "Row_Energy/BuyButton"}) TapWhenReady(row);
    EXPECT_EQ(wallet.Get(Currency::Star), 20);
    Drop();
    EXPECT_TRUE(Sim().hasShield);
    EXPECT_FALSE(Sim().StarModeActive());

    Die();
    EXPECT_TRUE(Sim().Reviving());
    // The bought revive is used up by now, so this death ends the run, and the report counts one
    // revive.
    Die();
    WaitUntilShowing("GameOverPanel");
    EXPECT_EQ(reports->ended.at(0).totalRevive, 1);
}

TEST_F(Offers, EscapeWaitsForTheAdThenClosesTheCardSoThatTheEnergyBoostStarts) {
    OpenSpecialOffer();
    TapWhenReady("CollectAllButton");
    // The ad is still playing, so this press must do nothing; the same key closes the card once
    // the ad has finished.
    PressKey(Key::Escape);
    EXPECT_TRUE(IsShowing("SpecialOfferPanel"));
    ads->Finish();
    PressKey(Key::Escape);
    EXPECT_FALSE(IsShowing("SpecialOfferPanel"));
    // The boost is owned but waits for the drop, so none of it is lost while the player stands
    // ready.
    EXPECT_FALSE(Sim().StarModeActive());
    Drop();
    EXPECT_TRUE(Sim().StarModeActive());
}

TEST_F(Offers, AnOfferThatWasTurnedDownComesBackOnceAsAButton) {
    // With both limits at 10 the range holds a single score, so the moment of the button is not
    // left to chance.
    options.tuning.specialOffer.inRunButtonScoreMin = options.tuning.specialOffer.inRunButtonScoreMax = 10;
    LaunchToMenu();
    StartRun();
    // Not there at the start; the tap below waits until the score has brought it.
    EXPECT_FALSE(IsShowing("SpecialOfferButton"));
    TapWhenReady("SpecialOfferButton");
    EXPECT_EQ(Sim().State, GameState::Paused);
    TapWhenReady("SpecialOfferPanel/CloseButton");
    PlayFor(1);
    EXPECT_TRUE(Game().IsPlaying());
    EXPECT_FALSE(IsShowing("SpecialOfferButton"));
}

TEST_F(Offers, AnAdRevivesOnlyWhenItWasWatchedToItsEnd) {
    LaunchToMenu();
    StartRun();
    Die();
    TapWhenReady("ReviveButton");
    // Longer than the offer itself lasts: its countdown must not run out while the player watches
    // the ad.
    Wait(options.tuning.revive.offerSeconds + 1);
    ads->Finish(true);
    EXPECT_TRUE(Sim().Reviving());
    Die();

    TapWhenReady("GameOverPanel/RetryButton");
    Drop();
    Die();
    TapWhenReady("ReviveButton");
    // An ad that was broken off ends the run instead of reviving.
    ads->Finish(false);
    WaitUntilShowing("GameOverPanel");
    // The revived run counts once, however many deaths it had, and the second run makes two.
    EXPECT_EQ(save.CompletedRuns(), 2);
}

class Interstitials : public Offers {
protected:
    // Makes runs that end by their clock after 0.2 seconds, yet last longer than the 0.1 an ad
    // requires. Revives, offers and the tap to start are off, as each would put a step of its own
    // between two runs.
    Interstitials() {
        options.tuning.interstitial.minRunDuration = 0.1f;
        options.tuning.revive.enabled = false;
        options.tuning.specialOffer.enabled = false;
        options.tuning.runStart.tapToStart = false;
        options.tuning.timeTrial.startTime = 0.2f;
    }
};

TEST_F(Interstitials, FollowTheFourthRunAndThenEveryThird) {
    LaunchToMenu();
    TapWhenReady("TimeTrialCard");
    std::vector<int> runsWithAds;
    for (int run = 1; run <= 10; ++run) {
        WaitUntilTappable("GameOverPanel/RetryButton");
        // An ad has to be finished before retrying, or it would stand in the way of the next run.
        // By the expected rhythm the first comes after run 4, and then 4 + 3 = 7 and 7 + 3 = 10.
        if (ads->playing) {
            runsWithAds.push_back(run);
            ads->Finish();
        }
        TapWhenReady("GameOverPanel/RetryButton");
    }
    EXPECT_THAT(runsWithAds, ElementsAre(4, 7, 10));
}

TEST_F(Interstitials, OneThatIsArmedForRetryPlaysBeforeTheNextRun) {
    options.tuning.interstitial.firstRunThreshold = 1;
    options.tuning.interstitial.triggerTiming = "RETRY";
    LaunchToMenu();
    TapWhenReady("TimeTrialCard");
    TapWhenReady("GameOverPanel/RetryButton");
    EXPECT_THAT(ads->shown, ElementsAre("retry"));
    // The retry was tapped, but the next run must hold until the ad is over.
    EXPECT_EQ(Sim().State, GameState::GameOver);
    ads->Finish();
    EXPECT_EQ(Sim().State, GameState::Starting);
}

} // namespace
} // namespace tendrio::game
