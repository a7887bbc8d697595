/*
 * Plays authored levels through the simulation to check the coach, the rewinds that send a hero
 * back, and the join with generated terrain. A test edits the level first, then starts the run,
 * steps until an event arrives and inspects the state. Removing the beats takes the coach's gates
 * out, which leaves the stall, fall and meteor handling to be seen alone.
 */
#include "tests/game/core/sim/SimFixture.h"
#include "tests/support/Autopilot.h"

namespace tendrio::game {
namespace {

using testing::ElementsAre;

class Tutorial : public SimFixture {
protected:
    // Hands the level to the simulation before the run starts, so a test makes its changes to the
    // level before calling this.
    void Start() {
        sim.SetAuthoredPrefix(level);
        Autopilot::StartRun(sim, 7);
    }

    LevelDefinition level = LevelDefinition::CreateTutorialDefault();
};

TEST_F(Tutorial, APlayerWhoFollowsTheCoachClearsIt) {
    Start();
    const SimEvent beat = StepUntil(CoachBeat);
    EXPECT_EQ(sim.AuthoredBeat(beat.IntValue).textKey, "holdtograpple");
    EXPECT_TRUE(beat.Flag);
    EXPECT_EQ(sim.CurrentCue().cue, CoachCue::Hold);
    EXPECT_TRUE(sim.CurrentCue().ready);
    StepFor(0.3f);
    Drain();

    sim.PressPointer();
    // No step runs in between: the press itself satisfies the beat and opens the next one before
    // the hook is reported.
    EXPECT_THAT(Drain(), ElementsAre(ComboStep, CoachBeatSatisfied, CoachBeat, HookAttached));
    EXPECT_EQ(sim.CurrentCue().cue, CoachCue::Release);
    sim.ReleasePointer();
    EXPECT_THAT(Drain(), ElementsAre(CoachBeatSatisfied, HookReleased));
    EXPECT_TRUE(StepUntil(AuthoredPrefixCleared).Flag);
}

TEST_F(Tutorial, APlayerWhoDoesNothingIsSentBackThriceAndThenHelped) {
    Start();
    StepUntil(CoachBeatRetry);
    StepUntil(RewindFinished);
    // The first authored anchor lies at 150, and the hero is put back 86 below it.
    EXPECT_EQ(Near(0, 0), (Vector2{195, 150 + 86}));

    StepUntil(CoachAssisted);
    EXPECT_EQ(Count(CoachBeatRetry), 3);
    EXPECT_TRUE(hero.attached);
    EXPECT_EQ(sim.OpenGateBeat(), -1);
    // Twenty seconds is longer than the 15 or so after which a stalled hero is otherwise rewound.
    StepFor(20);
    EXPECT_EQ(Count(RewindStarted), 3) << "a stall is no longer rewound";
}

TEST_F(Tutorial, HangingOnWaivesTheRelease) {
    Start();
    StepUntil(CoachBeat);
    sim.PressPointer();
    const float grabbedAt = sim.ambientTime;
    EXPECT_FALSE(StepUntil(CoachBeatSatisfied).Flag);
    EXPECT_NEAR(sim.ambientTime - grabbedAt, 5.35f, 0.05f);
    EXPECT_TRUE(hero.attached);
}

TEST_F(Tutorial, AGateWithLimitedAttemptsGivesUp) {
    // Two attempts allow one rewind. The second failure passes the gate with the flag unset.
    level.beats[0].maxAttempts = 2;
    Start();
    EXPECT_FALSE(StepUntil(CoachBeatSatisfied).Flag);
    EXPECT_EQ(Count(RewindStarted), 1);
}

TEST_F(Tutorial, AStalledHeroIsSentBack) {
    level.beats.clear();
    Start();
    sim.PressPointer();
    StepUntil(RewindStarted);
    EXPECT_NEAR(sim.ambientTime, 15, 1.5f);
}

TEST_F(Tutorial, TheSafetyNetCatchesAFall) {
    level.beats.clear();
    level.handoffY = 20000;
    Start();
    EXPECT_EQ(StepUntil(SafetyNetCatch).IntValue, 1);
    StepUntil(RewindFinished);
    // The hero returns 95 to the right of and 150 above the anchor at (110, 1150), the same offset
    // as after a revive.
    EXPECT_EQ(Near(0, 0), (Vector2{110 + 95, 1150 - 150}));
    EXPECT_EQ(sim.anchors.size(), 5u) << "nothing is cleaned up before the hand-off";
}

TEST_F(Tutorial, AMeteorGivesTwoRetriesAndIsThenKnockedAway) {
    level.beats.clear();
    level.hazards = {{.x = 230, .y = 380, .kind = LevelDefinition::HazardKind::Meteor, .radius = 80}};
    Start();
    // StepUntil waits for one more event each time, so this takes three separate hits: two rewind,
    // the third removes the meteor.
    for (int hit = 0; hit < 3; ++hit) StepUntil(SafetyNetAbsorbedLethal);
    EXPECT_EQ(Count(RewindStarted), 2);
    EXPECT_TRUE(sim.hazards.empty());
    EXPECT_EQ(sim.State, GameState::Playing);
}

TEST_F(Tutorial, ItemsAreLaidByDepthAndTheGeneratorJoinsOn) {
    std::ranges::reverse(level.anchors);
    level.handoffY = 4000;
    level.powerups = {{.x = 0, .y = 3000, .kind = LevelDefinition::PickupKind::Shield}};
    Start();
    EXPECT_TRUE(sim.InAuthoredPrefix());
    EXPECT_EQ(sim.anchors.front()->y, 150);
    EXPECT_TRUE(sim.powerups.empty());

    sim.GenerateLevelTo(6000);
    EXPECT_EQ(sim.powerups.front().kind, PowerupKind::Shield);
    // The level asks for 0, but the pickup is moved in to 34.
    EXPECT_EQ(sim.powerups.front().x, 34);
    // Generated anchors go on from the last authored one at 1150, although the hand-off is at
    // 4000; hazards wait for the hand-off.
    EXPECT_NEAR(sim.anchors[5]->y, 1150 + 180, 25);
    EXPECT_GE(sim.hazards.at(0)->Y(), 4000);
}

TEST_F(Tutorial, TheCoachLooksForWhatIsStillAhead) {
    StartInEmptyShaft();
    EXPECT_EQ(sim.NextAnchorBelow(), nullptr);
    AddAnchor(0, -41);
    AddAnchor(0, 200);
    // An anchor up to 40 above the hero still counts as ahead, while 41 is too far. Of two at the
    // same height, the one added first is returned here.
    const Anchor& justAbove = AddAnchor(60, -40);
    AddAnchor(-60, -40);
    EXPECT_EQ(sim.NextAnchorBelow(), &justAbove);

    PlacePowerup(sim, Near(0, 50), PowerupKind::Gem, 0);
    PlacePowerup(sim, Near(0, -41), PowerupKind::Shield, 0);
    PlacePowerup(sim, Near(0, 100), PowerupKind::Shield, 0);
    PlacePowerup(sim, Near(0, 300), PowerupKind::Shield, 0);
    // This leaves only the shield at 300: the gem is of another kind, one shield is 41 above and
    // this one is taken.
    sim.powerups[2].collected = true;
    EXPECT_EQ(sim.NearestPickupBelow(PowerupKind::Shield), &sim.powerups[3]);
    EXPECT_EQ(sim.NearestPickupBelow(PowerupKind::Vacuum), nullptr);
}

TEST_F(Tutorial, ALevelWithoutAnchorsIsNoPrefix) {
    level.anchors.clear();
    Start();
    EXPECT_EQ(sim.AuthoredPrefix(), nullptr);
    EXPECT_EQ(sim.anchors.front()->y, 105);
}

} // namespace
} // namespace tendrio::game
