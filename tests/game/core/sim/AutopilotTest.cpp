#include <bit>
#include <set>

#include <gtest/gtest.h>

#include "game/core/config/TuningFile.h"
#include "tests/support/Autopilot.h"

namespace tendrio::game {
namespace {

/// Plays whole runs, each with one revive, and keeps a digest of everything that they report.
class Soak {
public:
    Soak(const GameConfig& config, GameMode mode, GameplayDifficulty tier)
        : _sim(FenkSim::GameViewWidth, FenkSim::GameViewHeight, config) {
        _sim.Mode = mode;
        _sim.SetDifficultyOverride(tier);
    }

    void Play(int seed) {
        const Autopilot autopilot(0.5f + 0.05f * static_cast<float>(seed % 8));
        Autopilot::StartRun(_sim, seed);
        PlayOn(autopilot);
        _sim.Revive(0.9f, 1.6f, 220);
        PlayOn(autopilot);
    }

    std::uint32_t digest = 0;
    std::set<SimEventKind> seen;

private:
    static constexpr int LongestLife = 40 * 120;

    void PlayOn(const Autopilot& autopilot) {
        for (int step = 0; step < LongestLife && _sim.State == GameState::Playing; ++step) {
            autopilot.Step(_sim);
            const Player& hero = _sim.player;
            if (!std::isfinite(hero.x + hero.y + hero.vx + hero.vy + _sim.cameraY + _sim.score)) {
                FAIL() << "not a number on seed " << _sim.RunSeed();
            }
            for (const SimEvent& event : _sim.Events) Record(event);
            _sim.Events.clear();
        }
    }

    void Record(const SimEvent& event) {
        seen.insert(event.Kind);
        for (const float value : {static_cast<float>(event.Kind), event.X, event.Y, event.Amount, _sim.score}) {
            EXPECT_TRUE(std::isfinite(value));
            digest = std::rotl(digest, 5) * 31 + std::bit_cast<std::uint32_t>(value);
        }
    }

    FenkSim _sim;
};

constexpr int SeedsPerBatch = 50;

class AutopilotRuns : public testing::TestWithParam<std::tuple<GameMode, GameplayDifficulty, int>> {};

TEST_P(AutopilotRuns, StaySoundAndMeetEveryMechanic) {
    const GameConfig config = LoadTuning(StandardTuningPath());
    const auto [mode, tier, firstSeed] = GetParam();
    Soak soak(config, mode, tier);
    for (int seed = firstSeed; seed < firstSeed + SeedsPerBatch && !HasFailure(); ++seed) soak.Play(seed);

    using enum SimEventKind;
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
    GameConfig config = GameConfig::CreateDefault();
    config.vacuum.enabled = true;
    Soak soak(config, GameMode::Endless, GameplayDifficulty::Standard);
    for (int seed = 0; seed < 20; ++seed) soak.Play(seed);
    EXPECT_EQ(soak.digest, 2339225540u);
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
                for (; sim.StarModeActive() && steps < TenMinutes; ++steps) sim.Step(FenkSim::StepSeconds);
                ASSERT_FALSE(sim.StarModeActive()) << name << ", " << bottlesPerSet << " a set, seed " << seed;
                lengths.push_back(steps);
                sim.Events.clear();
            }
            std::ranges::sort(lengths);
            EXPECT_LT(lengths[Seeds / 2], 15 * 120) << "the median, with " << bottlesPerSet << " a set";
        }
    }
}

} // namespace
} // namespace tendrio::game
