/*
 * Lets the autopilot play runs over many seeds and checks what must hold for them together:
 * numbers stay finite, the mechanics turn up, results repeat and star mode ends. The first two
 * tests go through AutopilotSoak, which gathers the event kinds seen, an unsound seed and a digest
 * over successive Play calls. The last drives FenkSim directly and reuses one sim for many runs.
 */
#include <gtest/gtest.h>

#include "game/core/config/TuningFile.h"
#include "tests/support/AutopilotSoak.h"

namespace tendrio::game {
namespace {

// Splits the 200 seeds into batches from 0, 50, 100 and 150, which makes 16 cases over two modes
// and two tiers.
constexpr int SeedsPerBatch = 50;

class AutopilotRuns : public testing::TestWithParam<std::tuple<GameMode, GameplayDifficulty, int>> {};

TEST_P(AutopilotRuns, StaySoundAndMeetEveryMechanic) {
    const GameConfig config = LoadTuning(StandardTuningPath());
    const auto [mode, tier, firstSeed] = GetParam();
    AutopilotSoak soak(config, mode, tier);
    for (int seed = firstSeed; seed < firstSeed + SeedsPerBatch && soak.Sound(); ++seed) soak.Play(seed);
    // The message is built only on failure, which is when unsoundSeed has a value to dereference.
    EXPECT_TRUE(soak.Sound()) << "a number that is not finite on seed " << *soak.unsoundSeed;

    using enum SimEventKind;
    // The soak is new for each case, so every batch has to meet all these kinds by itself.
    for (const SimEventKind kind : {PerfectRelease, Stunned, NearMiss, RewindFinished, ReviveFinished, GemCollected,
                                    ShieldAbsorbedLethal, StarModeEnded, VacuumEnded, StarBombFinished}) {
        EXPECT_TRUE(soak.seen.contains(kind)) << "event " << static_cast<int>(kind);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryModeAndTier, AutopilotRuns,
                         testing::Combine(testing::Values(GameMode::Endless, GameMode::TimeTrial),
                                          testing::Values(GameplayDifficulty::Standard, GameplayDifficulty::Hard),
                                          testing::Range(0, 200, SeedsPerBatch)));

// Every build must give this, however it is optimised. It changes with the rules, the defaults or the autopilot.
TEST(Replay, TheSameInputsGiveThePinnedRuns) {
    // Built-in defaults rather than a tuning file, so an edit to the shipped JSON leaves the
    // digest alone.
    GameConfig config = GameConfig::CreateDefault();
    config.vacuum.enabled = true;
    AutopilotSoak soak(config, GameMode::Endless, GameplayDifficulty::Standard);
    for (int seed = 0; seed < 20; ++seed) soak.Play(seed);
    EXPECT_TRUE(soak.Sound());
    EXPECT_EQ(soak.digest, 2339225540u) << "tendrio-level 0 0 --autopilot 20 prints the digest of any build";
}

// A bottle extends star mode, and star mode sweeps up bottles: a careless tuning lets it feed itself for ever.
TEST(ShippedTunings, LetStarModeEnd) {
    constexpr int Seeds = 50;
    constexpr int TenMinutes = 600 * 120;

    for (const char* name : {"standard.json", "races.json"}) {
        const GameConfig config = LoadTuning(StandardTuningPath().replace_filename(name));
        FenkSim sim(FenkSim::GameViewWidth, FenkSim::GameViewHeight, config);
        for (const int bottlesPerSet : {1, 2, 3}) {
            sim.SetPickupsPerSetOverride(bottlesPerSet);
            std::vector<int> lengths;
            for (int seed = 0; seed < Seeds; ++seed) {
                Autopilot::StartRun(sim, seed);
                sim.StartStarMode();
                int steps = 0;
                // No input is given here. The cap of 72000 steps turns a star mode that never ends
                // into a failure instead of a hang.
                for (; sim.StarModeActive() && steps < TenMinutes; ++steps) sim.Step(FenkSim::StepSeconds);
                ASSERT_FALSE(sim.StarModeActive()) << name << ", " << bottlesPerSet << " a set, seed " << seed;
                lengths.push_back(steps);
                sim.Events.clear();
            }
            std::ranges::sort(lengths);
            // Index 25 of the 50 sorted lengths has to stay under 1800 steps, which is 15 seconds.
            EXPECT_LT(lengths[Seeds / 2], 15 * 120) << "the median, with " << bottlesPerSet << " a set";
        }
    }
}

} // namespace
} // namespace tendrio::game
