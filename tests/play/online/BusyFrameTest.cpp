#include <set>

#include "platform/base/Strings.h"
#include "tests/play/online/OnlineTest.h"
#include "tests/support/PlayError.h"
#include "tests/support/ScreenQuery.h"

// Runs with all that can crowd the screen at once: a rival or bots, their tags and markers, popups and the HUD. No
// label or edge marker that follows the world may lie across the HUD, nor two pieces of the HUD across each other; the
// hero never passes under the HUD, and nothing in the world runs through words that stand on no plate. Every frame
// judged shows a HUD and a label over the world, or the check itself complains.
namespace tendrio::game {
namespace {

constexpr char LongName[] = "WanderingWombat9";

class BusyFrame : public OnlineTest {
protected:
    BusyFrame() { save.SetHasRated(true); }

    /// Called in every frame of a run: now and then it throws popups in beside the hero, and while the run is played it
    /// notes every fault.
    bool Judge() {
        constexpr int PopupEvery = 25;
        if (Sim().State != GameState::Playing) return false;
        if (_played++ % PopupEvery == 0) Sim().Emit(SimEventKind::NearMiss, Sim().player);
        // The first popup shows from the next frame on.
        if (_played == 1) return false;
        ++judged;
        for (std::string& fault : ScreenQuery::CrowdedRunFrame()) faults.insert(std::move(fault));
        return false;
    }

    /// Of the ghost's marker at the screen's edge.
    static bool CaretPointsDown() {
        for (const GameObject* arrow : ScreenQuery::FindAll("SpriteWorld/Ghost/Edge/Arrow")) {
            if (arrow->ActiveInHierarchy()) return std::abs(std::abs(arrow->GetTransform().LocalAngle()) - 180) < 1;
        }
        throw PlayError("No edge marker shows");
    }

    void FlyJudging(float seconds) {
        const float until = Game().run.elapsed + seconds;
        FlyUnharmedUntil([&] { return Judge() || Game().run.elapsed > until; });
    }

    std::set<std::string> faults;
    int judged = 0;

private:
    int _played = 0;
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
    EXPECT_GT(judged, 0);
}

TEST_F(BusyFrame, OfAGhostDuel) {
    LaunchOnline();
    OtherPlayer(*this, Cloud(), LongName, "AU").PostRun(options.tuning, 7, 12);
    TapWhenReady("MenuPanel/RanksButton");
    TapWhenReady("LeaderboardPanel/Row0/Challenge");
    Drop();
    FlyJudging(10);
    EXPECT_THAT(faults, testing::IsEmpty());
    EXPECT_GT(judged, 0);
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
    // The rival keeps a little ahead, on the other side of the shaft, then above the view and then below it. Beside
    // the edge marker its tag keeps telling how far it is behind ("▼") or ahead ("▲"), and the marker's caret says
    // the same.
    const FenkSim& sim = Sim();
    int framesAway = 0, framesTold = 0;
    FlyUnharmedUntil([&] {
        const float time = Game().run.elapsed;
        const bool ahead = time > 8.5f;
        const float below = time < 5 ? 200 : ahead ? 1400 : -900;
        if ((time > 6 && time < 8) || time > 9) {
            ++framesAway;
            const bool told =
                ScreenQuery::IsShowing("GhostLabel") && Contains(ScreenQuery::TextOf("GhostLabel"), ahead ? "▲" : "▼");
            framesTold += told && CaretPointsDown() != ahead;
        }
        rival.match.PublishProgress({.t = time,
                                     .x = ViewW - sim.player.x,
                                     .y = sim.player.y + below,
                                     .score = Game().Score() + 20,
                                     .alive = true});
        return Judge() || time > 11;
    });
    EXPECT_THAT(faults, testing::IsEmpty());
    EXPECT_GT(judged, 0);
    EXPECT_GT(framesAway, 0);
    EXPECT_EQ(framesTold, framesAway);
}

TEST_F(BusyFrame, OfAChallengerRace) {
    options.tuning = LoadTuning(StandardTuningPath().replace_filename("races.json"));
    save.SetPvpUnlocked(true);
    LaunchOnline();
    TapWhenReady("ChallengerModeButton");
    TapWhenReady("ChallengerRacePanel/FindButton");
    Drop();
    const RaceFlow& flow = Parts().race;
    RaceUntil([&] { return !flow.Race() || flow.Race()->Complete() || Judge(); });
    EXPECT_THAT(faults, testing::IsEmpty());
    EXPECT_GT(judged, 0);
}

} // namespace
} // namespace tendrio::game
