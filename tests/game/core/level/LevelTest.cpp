/*
 * Guards the promise that one seed gives one level, from the raw random draws up to whole-level
 * fingerprints, and checks the spacing of hazards, their touch shapes and the biome table. The
 * Level tests take their sim from SimFixture and generate before they compare; the shape and biome
 * tests need no sim.
 */
#include "game/core/biomes/BiomeCatalog.h"
#include "game/core/level/DeterministicRng.h"
#include "game/core/level/hazards/MeteorHazard.h"
#include "tests/game/core/sim/SimFixture.h"

namespace tendrio::game {
namespace {

using Level = SimFixture;

TEST(DeterministicRng, GivesTheReferenceDraws) {
    DeterministicRng rng(0);
    EXPECT_EQ(rng.NextUInt(), 0x8F79F96Fu);
    EXPECT_EQ(rng.RangeInt(5, 5), 5) << "and takes no draw";
    EXPECT_EQ(rng.Range(5, 5), 5) << "but takes one";
    // This is the third draw of the seed, not the fourth: a range that took one more or one fewer
    // would shift everything generated after it.
    EXPECT_EQ(rng.NextUInt(), 0xBC79BD5Eu);
}

// Peers and stored ghosts rely on these. If one changes, their levels no longer match ours.
TEST_F(Level, FingerprintsArePinned) {
    sim.GenerateLevelForVerification(12345, 30000);
    EXPECT_EQ(sim.InitialLevelChecksum(), -2088349230);
    EXPECT_EQ(sim.LevelFingerprint(), -1114304826);

    sim.SetDifficultyOverride(GameplayDifficulty::Hard);
    sim.GenerateLevelForVerification(12345, 30000);
    EXPECT_EQ(sim.LevelFingerprint(), -2051883891);

    StartInEmptyShaft();
    PlaceAnchor(sim, {195, 150}, {}, 0);
    EXPECT_EQ(sim.LevelFingerprint(), -801606901);
}

TEST_F(Level, OneSeedGivesOneLevelWhateverTheClockAndThePace) {
    constexpr float Depth = 40000;
    const auto fingerprintAtRest = [this] {
        // A tick at time zero puts moving hazards at their starting places, so the fingerprint
        // does not depend on how long the sim has run.
        for (const auto& hazard : sim.hazards) hazard->Tick(0, 0, sim.viewW);
        return sim.LevelFingerprint();
    };
    for (int seed = 0; seed < 20; ++seed) {
        sim.GenerateLevelForVerification(seed, Depth);
        const std::int32_t inOneGo = fingerprintAtRest();

        // The same level again, now in pieces of 100 with the clock running between them.
        sim.GenerateLevelForVerification(seed, 0);
        for (float y = 2000; y <= Depth; y += 100) {
            sim.Step(0.37f);
            sim.GenerateLevelTo(y);
        }
        EXPECT_EQ(fingerprintAtRest(), inOneGo) << "seed " << seed;
    }
}

TEST_F(Level, HazardsKeepBelowTheFloorAndPairsLeaveALane) {
    int pairs = 0;
    sim.SetHazardFloor(5000);
    for (int seed = 0; seed < 40; ++seed) {
        sim.GenerateLevelForVerification(seed, 60000);
        EXPECT_GE(sim.hazards.front()->Y(), 5000);
        for (std::size_t i = 1; i < sim.hazards.size(); ++i) {
            const IHazard& first = *sim.hazards[i - 1];
            const IHazard& second = *sim.hazards[i];
            // The two hazards of a pair share one height and are neighbours in the list.
            if (first.Y() != second.Y()) continue;
            ++pairs;
            const float apart = std::abs(first.Extent().centerX - second.Extent().centerX);
            // The free lane is the distance of the centres less both half widths; 109.99 allows
            // for float rounding on 110.
            EXPECT_GE(apart - first.Extent().halfWidth - second.Extent().halfWidth, 109.99f);
            EXPECT_NE(first.Type() == HazardType::Meteor, second.Type() == HazardType::Meteor);
        }
    }
    // Without this the checks above would pass even if no pair were ever generated.
    EXPECT_GT(pairs, 0);
}

TEST_F(Level, AnUnforcedSeedChangesFromRunToRun) {
    sim.GenerateLevelForVerification(1, 0);
    sim.ResetRun();
    const std::int32_t first = sim.RunSeed();
    sim.ResetRun();
    EXPECT_NE(sim.RunSeed(), first);
}

TEST(HazardShapes, TheHourglassIsNarrowAtItsWaist) {
    const ChronoHazard chrono;
    EXPECT_TRUE(chrono.Touches({.x = 33, .y = 0}));
    EXPECT_FALSE(chrono.Touches({.x = 35, .y = 0}));
    EXPECT_TRUE(chrono.Touches({.x = 44, .y = 52}));
    EXPECT_FALSE(chrono.Touches({.x = 0, .y = 63}));
}

TEST(HazardShapes, AMeteorIsItsTurnedOutlineNotItsCircle) {
    MeteorHazard meteor;
    meteor.outerRadius = 60;
    meteor.vertices = {{60, 0}, {-20, 20}, {-20, -20}};
    // The quarter turn carries the tip from (60, 0) to (0, 60) and the flat side to y = -20. The
    // probe at 70 still touches through its own default radius, the one at -40 is 20 clear of the
    // side, and (50, 0) lies in the circle but outside the outline.
    meteor.rotation = Pi / 2;
    EXPECT_TRUE(meteor.Touches({.x = 0, .y = 0, .radius = 1}));
    EXPECT_TRUE(meteor.Touches({.x = 0, .y = 70}));
    EXPECT_FALSE(meteor.Touches({.x = 0, .y = -40}));
    EXPECT_FALSE(meteor.Touches({.x = 50, .y = 0}));
}

TEST(Biomes, DefinitionsReplaceTheBuiltInOnes) {
    const BiomeSet builtIn = BiomeCatalog::Build({});
    ASSERT_EQ(builtIn.Count(), 5);
    EXPECT_EQ(builtIn.Palettes[1].name, "EMBER RIFT");
    EXPECT_EQ(builtIn.MusicTracks[4], "violet");
    EXPECT_FLOAT_EQ(builtIn.Palettes[2].rightGlow.a, 0.15f);

    const BiomeSet own = BiomeCatalog::Build(std::vector<BiomeDefinition>(2));
    ASSERT_EQ(own.Count(), 2);
    // A blank definition stays blank; its colours are not filled in from the built-in biome.
    EXPECT_EQ(own.Palettes[0].background[2].a, 0);
}

} // namespace
} // namespace tendrio::game
