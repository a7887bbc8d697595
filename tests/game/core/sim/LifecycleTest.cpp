/*
 * Follows a run through its states: countdown or hanging start, play, pause, menu, spectating and
 * the end. The tests set State, the clock or the camera's target directly, step the sim and then
 * read the events it queued, often in exact order. They also pin what survives a change of state,
 * such as overrides that wait for a reset and anchors that are dropped once far above the view.
 */
#include <limits>
#include <vector>

#include "game/core/sim/TunedValues.h"
#include "tests/game/core/sim/SimFixture.h"

namespace tendrio::game {
namespace {

using testing::ElementsAre;
using Lifecycle = SimFixture;

TEST_F(Lifecycle, CountdownTicksThenGoesThenPlays) {
    sim.ResetRun();
    sim.State = GameState::Starting;
    sim.countdownRemaining = 3;
    StepUntil(CountdownFinished);
    // A countdown from 3 gives two ticks, not three, and the go signal comes before the finish.
    EXPECT_THAT(Drain(), ElementsAre(CountdownTick, CountdownTick, CountdownGo, CountdownFinished));
    EXPECT_EQ(sim.State, GameState::Playing);
}

TEST_F(Lifecycle, DropKeepsTheSpeedOfTheSway) {
    // Rope length times angular rate times amplitude, about 26.9. The hang times are zero, a
    // quarter and half of the 2.8 second period: full speed one way, none, full speed the other
    // way. With the push of 60 the hero leaves at about 87, 60 and 33.
    const float midSwaySpeed = 86 * (TwoPi / 2.8f) * (8 * Deg2Rad);
    for (const auto& [hangSeconds, swaySpeed] : {std::pair{0.0f, midSwaySpeed}, {0.7f, 0.0f}, {1.4f, -midSwaySpeed}}) {
        sim.ResetRun();
        sim.BeginHangingStart();
        StepFor(hangSeconds);
        sim.ReleaseHook(false);
        // Releasing the hook does not let go yet; Drop does.
        ASSERT_TRUE(hero.attached);
        sim.Drop();
        EXPECT_NEAR(hero.vx, swaySpeed + 60, 0.01f);
        EXPECT_EQ(hero.startY, hero.y);
        EXPECT_THAT(Drain(), ElementsAre(StartDetach, CountdownFinished));
    }
}

TEST_F(Lifecycle, WithNothingToHangFromPlayBeginsAtOnce) {
    StartInEmptyShaft();
    sim.BeginHangingStart();
    EXPECT_FALSE(sim.hangingStart);
    // Without an anchor the hanging start is refused, but the state changes only on the next step.
    Step();
    EXPECT_EQ(sim.State, GameState::Playing);
}

TEST_F(Lifecycle, PauseFreezesAllButAMenuKeepsTheLevelAlive) {
    sim.ResetRun();
    const float pulse = sim.anchors[0]->pulse;
    sim.State = GameState::Paused;
    StepFor(1);
    EXPECT_EQ(sim.ambientTime, 0);
    sim.State = GameState::Menu;
    StepFor(1);
    // The pulse was read before the pause, so a gain of just 2.2 also proves that the paused
    // second added nothing.
    EXPECT_NEAR(sim.anchors[0]->pulse, pulse + 2.2f, 0.001f);
    EXPECT_EQ(hero.y, 190);
}

TEST_F(Lifecycle, AnUntouchedRunEndsInOneFall) {
    StartInEmptyShaft();
    const SimEvent end = StepUntil(RunEnded);
    EXPECT_EQ(end.Reason, "fall");
    // Ten units below the start at 1000 make one point: ending at 1234 would give 23.
    EXPECT_EQ(end.IntValue, FloorToInt((hero.y - 1000) / 10));
    // A run that has ended ignores a second end, so the first reason stands.
    sim.EndRun(RunEndReason::Versus);
    EXPECT_EQ(Count(RunEnded), 1);
}

TEST_F(Lifecycle, TheClockRunningOutComesBeforeAFall) {
    // The mode comes first because the start is what sets the clock to 10.
    sim.Mode = GameMode::TimeTrial;
    StartInEmptyShaft();
    EXPECT_EQ(sim.timeRemaining, 10);
    sim.timeRemaining = 0.001f;
    // Both ends fall due in the same step: the clock has less than a step left and the hero is far
    // below the view.
    hero.y += 2000;
    Step();
    EXPECT_EQ(Last(RunEnded).Reason, "timeout");
    EXPECT_FALSE(sim.CanRevive());
}

TEST_F(Lifecycle, OptionsWaitForTheNextReset) {
    sim.ResetRun();
    sim.SetDifficultyOverride(GameplayDifficulty::Hard);
    sim.SetPickupsPerSetOverride(5);
    sim.SetShieldInvincibleSecondsOverride(8);
    EXPECT_FALSE(sim.HardMode());
    EXPECT_FLOAT_EQ(sim.Tuned().BottleChance(), 0.135f);
    EXPECT_NEAR(sim.Tuned().BottleMinGap(), 733.3f, 0.1f);
    EXPECT_EQ(sim.Difficulty01(3150), 0);
    EXPECT_EQ(sim.Difficulty01(28350), 1);
    EXPECT_EQ(sim.ShieldInvincibleSeconds(), 5);

    sim.ResetRun();
    EXPECT_FLOAT_EQ(sim.Tuned().HazardUnlockY(), 2677.5f);
    // Hard multiplies the chance by 0.8 and the gap by 1.25, on top of the set of five: 0.225
    // becomes 0.18 and 440 becomes 550.
    EXPECT_FLOAT_EQ(sim.Tuned().BottleChance(), 0.8f * 0.225f);
    EXPECT_FLOAT_EQ(sim.Tuned().BottleMinGap(), 1.25f * 440);
    EXPECT_EQ(sim.ShieldInvincibleSeconds(), 8);
}

TEST_F(Lifecycle, TheBiomeFollowsTheScoreBothWays) {
    StartInEmptyShaft();
    sim.bonusScore = 1050;
    EXPECT_EQ(StepUntil(BiomeChanged).IntValue, 1);
    // Brings the score from about 1050 down to about 950, back across the border between the two
    // biomes.
    sim.scorePenalty = 100;
    EXPECT_EQ(StepUntil(BiomeChanged).IntValue, 0);
}

TEST_F(Lifecycle, AnchorsFarAboveTheViewGoHoweverTheyCame) {
    StartInEmptyShaft();
    const auto depths = [this] {
        std::vector<float> ys;
        for (const auto& anchor : sim.anchors) ys.push_back(anchor->y);
        return ys;
    };
    PlaceAnchor(sim, {195, 900}, {}, 0);
    Step();
    // This one comes after a deeper anchor, so the list is out of depth order and the cleanup
    // cannot stop at the first anchor it keeps.
    PlaceAnchor(sim, {195, 100}, {}, 0);
    PlaceAnchor(sim, {195, 1200}, {}, 0);
    Step();
    EXPECT_THAT(depths(), ElementsAre(900, 1200));

    // A list that is emptied and filled again behind the level's back is cleaned up all the same.
    sim.anchors.clear();
    PlaceAnchor(sim, {195, 150}, {}, 0);
    PlaceAnchor(sim, {195, 1300}, {}, 0);
    Step();
    EXPECT_THAT(depths(), ElementsAre(1300));
}

TEST_F(Lifecycle, SpectatingFollowsARacerButNotAWildDepth) {
    sim.ResetRun();
    for (int step = 0; step < 600; ++step) sim.SpectateFollow(5000, FenkSim::StepSeconds);
    const float settled = sim.cameraY;
    // The camera holds the followed depth 0.42 of the 844 high view below its top: 5000 - 354.5 =
    // 4645.5.
    EXPECT_NEAR(settled, 5000 - 0.42f * 844, 1);
    EXPECT_GT(sim.anchors.back()->y, settled + 2 * 844);
    EXPECT_GT(sim.anchors.front()->y, settled - 421);

    sim.SpectateFollow(std::numeric_limits<float>::infinity(), 1);
    sim.SpectateFollow(std::numeric_limits<float>::quiet_NaN(), 1);
    EXPECT_EQ(sim.cameraY, settled);
    // Infinity and NaN are ignored, while a finite depth is followed by at most one view height in
    // a call, however long the time passed in.
    sim.SpectateFollow(1e10f, 1);
    EXPECT_EQ(sim.cameraY, settled + 844);
}

} // namespace
} // namespace tendrio::game
