/*
 * Checks the rope from the choice of an anchor to what a release pays: reach and cost, combo,
 * reeling, perfect releases, full turns and wall bounces. The tests press and release the pointer
 * on a sim in an empty shaft, so the anchors they add are the only ones to choose from. Several
 * write speeds, hold times or positions straight into the hero between those calls, which makes
 * the order of press, write, step and release part of each case. Depth grows downward, so a
 * negative offset lies above the hero.
 */
#include "tests/game/core/sim/SimFixture.h"

namespace tendrio::game {
namespace {

class Rope : public SimFixture {
protected:
    void SetUp() override { StartInEmptyShaft(); }

    /// Carries the hero around the anchor by hand, in small steps.
    void Circle(const Anchor& anchor, int fromDegrees, int toDegrees) {
        // The loop ends one step past toDegrees, so the target angle itself is visited. The span
        // must be a multiple of 10, or the end test is never met.
        const int step = toDegrees > fromDegrees ? 10 : -10;
        for (int degrees = fromDegrees; degrees != toDegrees + step; degrees += step) {
            const float angle = static_cast<float>(degrees) * Deg2Rad;
            hero.MoveTo({anchor.x + 60 * std::cos(angle), anchor.y + 60 * std::sin(angle)});
            // Clearing the speed each time keeps the path to the positions set by hand, apart from
            // what a single step adds.
            hero.vx = hero.vy = 0;
            Step();
        }
    }
};

TEST_F(Rope, TakesTheCheapestAnchorInReach) {
    struct Case {
        const char* name;
        std::vector<Vector2> offsets;
        int expected; ///< An index into `offsets`, or -1.
        float difficulty = 0;
    };
    // The height penalty sets in abruptly: 75 above still beats 100 to the side, while 76 above
    // loses even to 150. The reach shrinks from 330 to 265 and then stops, since 266 is already
    // out at difficulty 18 and 265 is still in at 25.
    const Case cases[] = {
        {"the earlier of equals", {{-50, 0}, {50, 0}}, 0},
        {"below beats slightly nearer", {{100, 0}, {0, 124}}, 1},
        {"75 above costs no more", {{0, -75}, {100, 0}}, 0},
        {"76 above does", {{0, -76}, {150, 0}}, 1},
        {"at the reach", {{0, 330}}, 0},
        {"beyond it", {{0, 331}}, -1},
        {"at the worn reach", {{0, 265}}, 0, 25},
        {"beyond that", {{0, 266}}, -1, 18},
    };
    for (const Case& test : cases) {
        // Starting empty each time makes an index into the offsets valid for sim.anchors as well.
        StartInEmptyShaft();
        sim.difficulty = test.difficulty;
        for (const Vector2 offset : test.offsets) AddAnchor(offset.x, offset.y);
        EXPECT_EQ(sim.NearestAnchor(), test.expected < 0 ? nullptr : sim.anchors[test.expected].get()) << test.name;
    }
}

TEST_F(Rope, OnlyFreshAnchorsBuildTheComboAndAMissBreaksIt) {
    const auto grab = [this] {
        sim.PressPointer();
        sim.ReleasePointer();
    };
    AddAnchor(0, 100);
    grab();
    grab();
    EXPECT_EQ(sim.combo, 1);
    EXPECT_EQ(sim.bonusScore, 0);
    // The new anchor is 10 farther off, yet the combo of 2 shows that the grab took it and not the
    // used one.
    AddAnchor(0, 110);
    grab();
    EXPECT_EQ(sim.combo, 2);
    EXPECT_EQ(sim.bonusScore, 2);

    sim.anchors.clear();
    grab();
    EXPECT_EQ(Count(HookMissed), 1);
    EXPECT_EQ(sim.combo, 0);
    EXPECT_EQ(sim.bestCombo, 2);
}

TEST_F(Rope, HoldsTheHeroAndReelsInToItsShortest) {
    const Anchor& anchor = AddAnchor(60, -100);
    sim.PressPointer();
    for (int step = 0; step < 600; ++step) {
        Step();
        ASSERT_LE(Distance(Near(0, 0), Vector2{anchor.x, anchor.y}), hero.ropeLength + 0.01f);
    }
    // The anchor is about 117 away at the grab, so an exact 82 means that reeling took place and
    // stopped at its limit.
    EXPECT_EQ(hero.ropeLength, 82);
}

TEST_F(Rope, APerfectReleaseNeedsASteepDiveBelowTheAnchor) {
    struct Case {
        Vector2 velocity;
        float anchorDy;
        float holdSeconds;
        bool perfect;
    };
    // The first case meets every condition and each of the others breaks one: too slow, too much
    // sideways, anchor below the hero, held too briefly.
    const Case cases[] = {
        {{0, 400}, -50, 0.14f, true}, {{0, 360}, -50, 0.14f, false}, {{500, 400}, -50, 0.14f, false},
        {{0, 400}, 50, 0.14f, false}, {{0, 400}, -50, 0.13f, false},
    };
    for (const Case& test : cases) {
        StartInEmptyShaft();
        AddAnchor(0, test.anchorDy);
        // The second attempt reuses the same anchor and must add neither an event nor a bonus.
        for (int attempt = 0; attempt < 2; ++attempt) {
            sim.PressPointer();
            // No step runs between press and release, so the hold time has to be written in, and
            // only after the press.
            hero.grappleHoldTime = test.holdSeconds;
            hero.vx = test.velocity.x;
            hero.vy = test.velocity.y;
            sim.ReleasePointer();
        }
        EXPECT_EQ(Count(PerfectRelease), test.perfect ? 1 : 0);
        EXPECT_EQ(sim.bonusScore, test.perfect ? 15 : 0);
    }
}

TEST_F(Rope, AFullTurnPaysOnceEvenWhenFinishedInFreeFlight) {
    // Puts the hero at angle 0 and radius 60, just where Circle begins.
    const Anchor& anchor = AddAnchor(-60, 0);
    sim.PressPointer();
    // Set after the press so that the grab itself cannot change the combo that the turn is paid
    // with.
    sim.combo = 3;
    Circle(anchor, 0, 300);
    // Turning back cancels progress: after 900 degrees of travel the net angle is 300, which is
    // short of a turn.
    Circle(anchor, 300, 0);
    Circle(anchor, 0, 300);
    EXPECT_EQ(Count(Spin360), 0);
    sim.ReleasePointer();
    // The turn completes at 360, after the release. The 140 degrees that follow do not pay again.
    Circle(anchor, 300, 500);
    EXPECT_EQ(Count(Spin360), 1);
    EXPECT_EQ(Last(Spin360).Amount, 34) << "34.5 rounds to even";
}

TEST_F(Rope, ATurnIsPaidOnTheStepThatCompletesItNotARoundingSooner) {
    // Hand-carried turns that end within a rounding of 360 degrees. In the first, degrees of a float pi would
    // complete it a step early; in the second a step late.
    struct Case {
        float radius, startAngle, stepAngle;
        int paidAtStep;
    };
    // In the first case 57 steps come to about 6.28317 radians against 6.28319 for a full turn, so
    // step 58 has to complete it.
    for (const Case test :
         {Case{122.15036f, 1.52966094f, 0.110231027f, 58}, {126.835739f, -1.54287517f, 0.153248131f, 41}}) {
        StartInEmptyShaft();
        const Anchor& anchor = AddAnchor(0, 0);
        const auto carry = [&](int step) {
            const float angle = test.startAngle + test.stepAngle * static_cast<float>(step);
            hero.MoveTo({anchor.x + test.radius * std::cos(angle), anchor.y + test.radius * std::sin(angle)});
            hero.vx = hero.vy = 0;
        };
        // The hero is placed before the press, so the turn is measured from the start angle.
        carry(0);
        sim.PressPointer();
        for (int step = 1; step < test.paidAtStep; ++step) {
            carry(step);
            Step();
        }
        EXPECT_EQ(Count(Spin360), 0) << test.radius;
        carry(test.paidAtStep);
        Step();
        EXPECT_EQ(Count(Spin360), 1) << test.radius;
    }
}

TEST_F(Rope, AWallThrowsTheHeroBackAndBreaksTheCombo) {
    sim.combo = 4;
    hero.vx = -900;
    const SimEvent bounce = StepUntil(WallBounce);
    EXPECT_EQ(bounce.X, 18);
    // Amount carries the speed of the impact, and 0.58 of it comes back the other way: 500 would
    // return as 290.
    EXPECT_FLOAT_EQ(hero.vx, 0.58f * bounce.Amount);
    EXPECT_EQ(sim.combo, 0);
}

} // namespace
} // namespace tendrio::game
