// Prints the fingerprint of a seed's level, to compare one build or machine with another. With --autopilot it also
// plays whole runs and prints the digest of all that they report, which must be the same in every build.
#include <cstdint>
#include <iostream>

#include <CLI/CLI.hpp>

#include "game/core/config/GameConfig.h"
#include "game/core/sim/FenkSim.h"
#include "tests/support/AutopilotSoak.h"

int main(int argc, char** argv) {
    using namespace tendrio::game;
    constexpr int Deepest = 10'000'000;
    constexpr int MostRuns = 100'000;

    std::int32_t seed = 0;
    int depth = 0;
    bool hard = false;
    int runs = 0;
    CLI::App options("Prints the fingerprint of a level under the built-in tuning.", "tendrio-level");
    options.add_option("SEED", seed, "The run's seed")->required();
    options.add_option("DEPTH", depth, "How deep to generate, in world units")
        ->required()
        ->check(CLI::Range(0, Deepest));
    options.add_flag("--hard", hard, "Use the hard tier");
    options
        .add_option("--autopilot", runs,
                    "Also play this many endless runs from SEED on, each with one revive, with the magnet switched on, "
                    "and print the digest of their events")
        ->check(CLI::Range(0, MostRuns));
    CLI11_PARSE(options, argc, argv);

    GameConfig config = GameConfig::CreateDefault();
    const GameplayDifficulty tier = hard ? GameplayDifficulty::Hard : GameplayDifficulty::Standard;
    FenkSim sim(FenkSim::GameViewWidth, FenkSim::GameViewHeight, config);
    sim.SetDifficultyOverride(tier);
    sim.GenerateLevelForVerification(seed, static_cast<float>(depth));
    std::cout << sim.LevelFingerprint() << '\n';
    if (runs == 0) return 0;

    config.vacuum.enabled = true;
    AutopilotSoak soak(config, GameMode::Endless, tier);
    for (int run = 0; run < runs; ++run) soak.Play(static_cast<std::int32_t>(static_cast<std::uint32_t>(seed) + run));
    std::cout << soak.digest << '\n';
    if (soak.Sound()) return 0;
    std::cerr << "A number that is not finite on seed " << *soak.unsoundSeed << ".\n";
    return 1;
}
