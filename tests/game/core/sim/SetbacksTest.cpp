/*
 * Checks what meteors, clouds, chrono hazards and falls cost the hero, and how a revive or a race
 * respawn puts it back in play. Each test stages a few objects relative to the hero in an empty
 * shaft, steps the simulation, then reads the reported events and the state left behind. Events
 * pile up until they are drained, so a count covers what happened since the last clearing.
 */
#include "tests/game/core/sim/SimFixture.h"

namespace tendrio::game {
namespace {

using testing::ElementsAre;

class Setbacks : public SimFixture {
protected:
    void SetUp() override { StartInEmptyShaft(); }

    // Sets the speed again before each step, so changes a step makes to it do not add up and the
    // hero sinks by about seconds times speed.
    void SinkFor(float seconds, float speed) {
        for (const float until = sim.ambientTime + seconds; sim.ambientTime < until; Step()) hero.vy = speed;
    }
};

TEST_F(Setbacks, WhatAContactDoesDependsOnTheProtection) {
    struct Case {
        std::string_view hazards; ///< m: meteor, c: cloud, t: chrono.
        bool shield;
        float protection;
        // Lists events in the order of reporting, not of placing: in "ctm" the cloud is placed
        // first, yet the meteor takes the shield before the cloud stuns.
        std::vector<SimEventKind> expected;
    };
    const Case cases[] = {
        {"m", false, 0, {RunEnded}},
        {"m", true, 0, {ShieldAbsorbedLethal}},
        {"mt", true, 1, {}},
        {"c", false, 1, {Stunned}},
        {"c", true, 0, {ShieldBrokeOnCloud}},
        {"t", true, 0, {ShieldBrokeOnChrono}},
        {"tc", false, 0, {ChronoHit}},
        {"ctm", true, 0, {ShieldAbsorbedLethal, Stunned}},
    };
    for (const Case& test : cases) {
        StartInEmptyShaft();
        sim.hasShield = test.shield;
        sim.invulnTimer = test.protection;
        for (const char kind : test.hazards) {
            if (kind == 'm') AddMeteor(0, 10);
            if (kind == 'c') AddCloud(0, 10);
            if (kind == 't') AddChrono(0, 10);
        }
        Step();
        EXPECT_EQ(Drain(), test.expected) << test.hazards;
        // A shield outlasts the contact only in the row that reports nothing, where the protection
        // of 1 covers it.
        EXPECT_EQ(sim.hasShield, test.shield && test.expected.empty()) << test.hazards;
        EXPECT_GE(sim.score, 0);
    }
}

TEST_F(Setbacks, ACloudStunsOnceAndAHeldTouchGrabsWhenItWearsOff) {
    AddAnchor(0, -70);
    sim.PressPointer();
    AddCloud(0, 0);
    Step();
    EXPECT_FALSE(hero.attached);
    // Hovering keeps the hero where the cloud was put, so the single Stunned below also shows that
    // staying there does not stun again.
    StepUntil(HookAttached, Hover());
    EXPECT_NEAR(sim.ambientTime, 0.95f, 0.02f);
    EXPECT_EQ(Count(Stunned), 1);
}

TEST_F(Setbacks, BrushingPastAMeteorPaysOnce) {
    sim.combo = 10;
    AddMeteor(55, 100);
    StepFor(1);
    EXPECT_THAT(Drain(), ElementsAre(NearMiss));
    EXPECT_EQ(sim.bonusScore, 15);
}

TEST_F(Setbacks, AChronoHitGoesBackThreeSecondsOrAGoodWayUp) {
    // Three seconds at 400 make 1200 units. At 100 they make only 300, so the minimum climb of 700
    // applies instead.
    for (const auto& [speed, height] : {std::pair{400.0f, 1200.0f}, {100.0f, 700.0f}}) {
        StartInEmptyShaft();
        SinkFor(10, speed);
        AddChrono(0, 0);
        const SimEvent hit = StepUntil(ChronoHit);
        EXPECT_TRUE(sim.ChronoRewinding());
        EXPECT_NEAR(sim.score, std::max(0.0f, sim.distanceScore - 100), 0.01f);

        sim.PressPointer();
        EXPECT_FALSE(sim.pointerHeld);
        StepUntil(RewindFinished);
        // Y grows downwards, so a positive difference is a climb.
        EXPECT_GE(hit.Y - hero.y, height);
        EXPECT_LT(hit.Y - hero.y, height * 1.3f);
    }
}

TEST_F(Setbacks, AReviveLandsOnTheHighestClearAnchor) {
    AddAnchor(-100, -200);
    const Anchor& expected = AddAnchor(-100, -100);
    AddAnchor(100, 100);
    AddMeteor(0, 0);
    AddMeteor(0, 1500);
    AddMeteor(0, 2500);
    Step();
    ASSERT_EQ(sim.gameOverReason, "meteor");

    sim.Revive(0.9f, 1.6f, 220);
    // A repeated call changes nothing: only one ReviveStarted is reported.
    sim.Revive(0.9f, 1.6f, 220);
    EXPECT_THAT(Drain(), ElementsAre(RunEnded, HazardSwept, ReviveStarted));
    EXPECT_EQ(sim.hazards.size(), 1u);
    EXPECT_EQ(StepUntil(ReviveFinished).IntValue, expected.id);
    EXPECT_EQ(hero.attached.get(), &expected);
    EXPECT_EQ(Near(0, 0), (Vector2{expected.x + 95, expected.y - 150}));
    EXPECT_EQ(sim.invulnTimer, 1.6f);
    EXPECT_EQ(sim.combo, 0);
}

TEST_F(Setbacks, AReviveWithNoAnchorMakesOneClearOfHazards) {
    // With this and the last argument of Revive at 0, the meteor stays, so the new anchor must
    // keep clear of it.
    config.safeWindows.afterRevive = 0;
    AddMeteor(-100, -113);
    sim.EndRun(RunEndReason::Fall);
    sim.Revive(0.9f, 1.6f, 0);
    ASSERT_EQ(sim.anchors.size(), 1u);
    EXPECT_EQ(sim.anchors[0]->x, 195 + 70);
    EXPECT_EQ(sim.hazards.size(), 1u);
}

TEST_F(Setbacks, ARacerMeetsNoPickupsAndRespawnsAtItsDeepest) {
    sim.SetDistanceRace(true);
    sim.bonusScore = 500;
    AddChrono(0, 0);
    PickUp(PowerupKind::Gem);
    EXPECT_TRUE(Drain().empty());

    hero.y = hero.startY + 900;
    sim.EndRun(RunEndReason::Fall);
    EXPECT_FLOAT_EQ(sim.score, 90);
    // The height at the time of the respawn does not count; the depth reached when the run ended
    // does.
    hero.y -= 300;
    sim.RespawnDistanceRace(2);
    EXPECT_EQ(sim.State, GameState::Playing);
    EXPECT_FLOAT_EQ(hero.y, hero.startY + 900);
    EXPECT_EQ(hero.vy, 160);
    EXPECT_EQ(sim.invulnTimer, 2);
}

} // namespace
} // namespace tendrio::game
