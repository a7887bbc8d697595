#include <set>

#include "tests/play/online/OnlineTest.h"
#include "tests/support/ScreenQuery.h"

// Runs with all that can crowd the screen at once: a rival or bots, their tags and markers, popups and the HUD. No
// label or edge marker that follows the world may lie across the HUD, nor two pieces of the HUD across each other.
namespace tendrio::game {
namespace {

constexpr char LongName[] = "WanderingWombat9";

class BusyFrame : public OnlineTest {
protected:
    BusyFrame() { save.SetHasRated(true); }

    /// Called in every frame of a run: now and then it throws popups in beside the hero, and it notes every fault.
    bool Judge() {
        constexpr int PopupEvery = 25;
        if (++_frames % PopupEvery == 0) Sim().Emit(SimEventKind::NearMiss, Sim().player);
        for (std::string& fault : ScreenQuery::CrowdedRunFrame()) faults.insert(std::move(fault));
        return false;
    }

    void FlyJudging(float seconds) {
        const float until = Game().run.elapsed + seconds;
        FlyUnharmedUntil([&] { return Judge() || Game().run.elapsed > until; });
    }

    std::set<std::string> faults;

private:
    int _frames = 0;
};

TEST_F(BusyFrame, OfASoloRunWithABotAndARival) {
    options.tuning.bots.hideRivalLine = false;
    GivenRuns(2);
    LaunchOnline();
    OtherPlayer(*this, Cloud(), LongName, "AU").PostScore(120);
    OtherPlayer(*this, Cloud(), "Kenji", "JP").PostScore(60);
    Parts().boards.rivals.RefreshRivals(true);
    Wait(1);
    StartRun();
    FlyJudging(14);
    EXPECT_THAT(faults, testing::IsEmpty());
}

TEST_F(BusyFrame, OfAGhostDuel) {
    LaunchOnline();
    OtherPlayer(*this, Cloud(), LongName, "AU").PostRun(options.tuning, 7, 12);
    TapWhenReady("MenuPanel/RanksButton");
    TapWhenReady("LeaderboardPanel/Row0/Challenge");
    Drop();
    FlyJudging(10);
    EXPECT_THAT(faults, testing::IsEmpty());
}

TEST_F(BusyFrame, OfAVersusRound) {
    LaunchOnline();
    EarnGems(options.tuning.versus.unlockGems);
    TapWhenReady("VersusButton");
    WaitUntilHidden("VersusButton/Lock");
    OtherPlayer rival = Meet(LongName);
    rival.Join(CreateRoom());
    rival.PressReady();
    AgreeOnRound();
    Drop();
    // The rival keeps a little ahead, on the other side of the shaft, and then above the view, where its tag beside
    // the edge marker keeps telling how far up it is.
    const FenkSim& sim = Sim();
    int framesAbove = 0, framesTold = 0;
    FlyUnharmedUntil([&] {
        const float time = Game().run.elapsed;
        const float below = time < 5 ? 200 : -900;
        if (time > 6) {
            ++framesAbove;
            framesTold += ScreenQuery::IsShowing("GhostLabel") &&
                          ScreenQuery::TextOf("GhostLabel").find("▼") != std::string::npos;
        }
        rival.match.PublishProgress({.t = time,
                                     .x = ViewW - sim.player.x,
                                     .y = sim.player.y + below,
                                     .score = Game().Score() + 20,
                                     .alive = true});
        return Judge() || time > 10;
    });
    EXPECT_THAT(faults, testing::IsEmpty());
    EXPECT_GT(framesAbove, 0);
    EXPECT_EQ(framesTold, framesAbove);
}

TEST_F(BusyFrame, OfAChallengerRace) {
    options.tuning = LoadTuning(StandardTuningPath().replace_filename("races.json"));
    save.SetPvpUnlocked(true);
    LaunchOnline();
    TapWhenReady("ChallengerModeButton");
    TapWhenReady("ChallengerRacePanel/FindButton");
    Drop();
    const RaceFlow& flow = Parts().race;
    RaceUntil([&] { return Judge() || !flow.Race() || flow.Race()->Complete(); });
    EXPECT_THAT(faults, testing::IsEmpty());
}

} // namespace
} // namespace tendrio::game
