/*
 * Covers what the hero can collect: gems, stars, shields, bottles with star mode, the vacuum and
 * the star bomb. Each test starts in an empty shaft and places its items and hazards relative to
 * the hero. It then steps until an event appears and compares scores, counts and elapsed
 * ambientTime. Event order matters in many of them, and so does the distance at which an item was
 * placed.
 */
#include "tests/game/core/sim/SimFixture.h"

namespace tendrio::game {
namespace {

using testing::ElementsAre;

class Pickups : public SimFixture {
protected:
    void SetUp() override { StartInEmptyShaft(); }
};

TEST_F(Pickups, GemsAndStarsPayWithTheCombo) {
    sim.combo = 1;
    PickUp(PowerupKind::Gem);
    EXPECT_EQ(Last(GemCollected).Amount, 52);
    sim.combo = 40;
    PlaceStar(sim, Near(0, 25), 0);
    PlaceStar(sim, Near(27, 0), 0);
    Step();
    // One star lies just within touch and the other just outside it, so a single star is counted
    // and pays the whole 70.
    EXPECT_EQ(sim.starsCollected, 1);
    EXPECT_NEAR(sim.score, 52 + 2 * 35, 0.1f);
}

TEST_F(Pickups, AStarBuysLessTimeLateInATimeTrial) {
    sim.Mode = GameMode::TimeTrial;
    for (const auto& [depth, seconds] : {std::pair{1000.0f, 3.0f}, {30000.0f, 1.74f}}) {
        config.hazards.unlockY = 3150;
        hero.y = depth;
        // The camera moves along with the hero, who would otherwise count as fallen out of the
        // view.
        sim.cameraY = depth - 400;
        sim.timeRemaining = 1.3f;
        PlaceStar(sim, Near(0, 0), 0);
        Step();
        // Deep down a star is worth 58 percent of its early time: 3 * 0.58 = 1.74.
        EXPECT_FLOAT_EQ(Last(StarCollected).Amount, seconds);
        EXPECT_TRUE(Last(StarCollected).Flag);
        EXPECT_NEAR(sim.timeRemaining, 1.3f + seconds, 0.01f);
    }
}

TEST_F(Pickups, ASecondShieldOpensAWindowThatSmashesHazards) {
    PickUp(PowerupKind::Shield);
    PickUp(PowerupKind::Shield);
    AddMeteor(0, 0);
    AddMeteor(5, 0);
    // Both meteors overlap the hero, yet the step reports one smash.
    Step();
    EXPECT_THAT(Drain(), ElementsAre(ShieldPickup, ShieldInvincibleStarted, ShieldInvincibleSmash));

    StepUntil(ShieldInvincibleEnded, Hover());
    EXPECT_NEAR(sim.ambientTime, 5, 0.05f);
    // Immunity outlasts the window by a moment and is gone 0.65 seconds later. The shield that was
    // already held is not used up.
    EXPECT_TRUE(sim.ShieldImmune());
    EXPECT_TRUE(sim.hasShield);
    EXPECT_EQ(sim.bonusScore, 50);
    StepFor(0.65f);
    EXPECT_FALSE(sim.ShieldImmune());
}

TEST_F(Pickups, AFullSetFiresStarModeAndAFurtherBottleExtendsIt) {
    // The third bottle fills the set and starts star mode. The fourth prolongs it instead of
    // counting toward a new set, so none are held afterwards.
    for (int bottle = 0; bottle < 4; ++bottle) PickUp(PowerupKind::Bottle);
    EXPECT_THAT(Drain(),
                ElementsAre(BottlePickup, BottlePickup, BottlePickup, StarModeStarted, BottlePickup, StarModeExtended));
    EXPECT_EQ(sim.bottlesHeld, 0);
    EXPECT_LT(hero.vx, 0) << "from the very middle it sets off leftward";

    StepUntil(StarModeEnded);
    EXPECT_NEAR(sim.ambientTime, 13, 0.05f);
    // 13 seconds at 50 points each.
    EXPECT_NEAR(sim.score, 650, 2);
}

TEST_F(Pickups, StarModeIsHeldToItsBudgetAndChargesOldPenaltiesAgain) {
    sim.bonusScore = 1100;
    sim.scorePenalty = 100;
    Step();
    sim.StartStarMode();
    Step();
    // The score was 1100 - 100 = 1000, and entering star mode takes the old penalty of 100 off
    // once more.
    EXPECT_NEAR(sim.score, 900, 1);
    StepFor(1);
    EXPECT_FLOAT_EQ(hero.radius, 13 * 3.2f);
    AddMeteor(0, 20);
    Step();
    EXPECT_EQ(Count(StarModeSmash), 1);
    StepUntil(StarModeEnded);
    // 1225 - 900 = 325 is half of what the extended star mode pays in the test above, so the smash
    // brings nothing on top.
    EXPECT_NEAR(sim.score, 1225, 1.1f) << "the step on which it ends is paid in full";
}

TEST_F(Pickups, StarModeEndsOnARopeWithAQuietStretchBelow) {
    config.starMode.seconds = 0.5f;
    // Without sideways speed the hero comes down in line with the anchor.
    config.starMode.lateralSpeed = 0;
    AddAnchor(0, 850);
    AddMeteor(0, 2000);
    AddMeteor(0, 4000);
    PlacePowerup(sim, Near(0, 4000), PowerupKind::Bottle, 0);
    PlacePowerup(sim, Near(0, 7000), PowerupKind::Bottle, 0);
    sim.StartStarMode();
    StepUntil(StarModeEnded);

    EXPECT_TRUE(hero.attached);
    EXPECT_EQ(sim.combo, 0);
    EXPECT_EQ(hero.radius, 13);
    // The cleared stretch is longer for bottles than for hazards: the meteor at 4000 stays, while
    // the bottle at the same depth goes and only the one at 7000 is left.
    EXPECT_EQ(sim.hazards.size(), 1u);
    EXPECT_EQ(sim.powerups.size(), 1u);
}

TEST_F(Pickups, TheMagnetStaysOpenUntilItsLastPullArrives) {
    // At a speed of 200 the gem needs about a second to cover its 250, well beyond the half second
    // for which the magnet is set.
    config.vacuum = {.seconds = 0.5f, .maxSpeed = 200};
    PlacePowerup(sim, Near(0, -250), PowerupKind::Gem, 0);
    PlacePowerup(sim, Near(0, -150), PowerupKind::Bottle, 0);
    PickUp(PowerupKind::Vacuum);
    EXPECT_THAT(Drain(), ElementsAre(VacuumStarted, VacuumRibbonLaid));
    EXPECT_EQ(sim.stars.size(), 22u);

    StepUntil(VacuumEnded, Hover());
    EXPECT_GT(sim.ambientTime, 1);
    EXPECT_EQ(sim.gemsCollected, 1);
    EXPECT_EQ(sim.starsCollected, 1);
    // The bottle was nearer than the gem but is not pulled in.
    EXPECT_EQ(sim.bottlesHeld, 0);
}

TEST_F(Pickups, ABombSmashesOutwardAndItsStarsShareTheCap) {
    AddMeteor(0, 200);
    AddCloud(0, -100);
    AddMeteor(0, 220);
    PlacePowerup(sim, Near(0, 5000), PowerupKind::StarBomb, 0);
    PickUp(PowerupKind::StarBomb);
    // 20 stars, plus 3 for each of the two hazards in range. The meteor 220 away is out of range
    // and is the one left at the end.
    EXPECT_EQ(Last(StarBombScatter).IntValue, 20 + 2 * 3);
    EXPECT_THAT(Drain(), ElementsAre(StarBombScatter, StarBombDetonated));
    // Setting off one bomb also removes the other, far below.
    EXPECT_TRUE(sim.powerups.empty());

    // Smashes go by distance and not by the order of placing: the cloud 100 above comes before the
    // meteor 200 below.
    EXPECT_EQ(StepUntil(StarBombSmash, Hover()).Y, 900);
    EXPECT_EQ(sim.starsCollected, 0) << "the stars are still escaping";
    EXPECT_EQ(StepUntil(StarBombSmash, Hover()).Y, 1200);
    while (!sim.stars.empty() && !HasFailure()) StepUntil(StarCollected, Hover());
    EXPECT_EQ(sim.hazards.size(), 1u);
    EXPECT_EQ(sim.BombStarsCollected(), 26);
    // The two smashes pay 30 each, and the 26 stars together stop at 300.
    EXPECT_NEAR(sim.score - sim.distanceScore, 300 + 2 * 30, 0.01f);
}

TEST_F(Pickups, AHazardThatIsAlreadyGoneIsNotSmashedByTheShockwave) {
    AddMeteor(0, 200);
    PickUp(PowerupKind::StarBomb);
    sim.hazards.clear();
    // The count of 1 was fixed when the bomb went off, before the hazard disappeared.
    EXPECT_EQ(StepUntil(StarBombFinished).IntValue, 1);
    EXPECT_EQ(Count(StarBombSmash), 0);
}

} // namespace
} // namespace tendrio::game
