// Prints the fingerprint of a seed's level, to compare one build or machine with another.
#include <cstdint>
#include <iostream>

#include <CLI/CLI.hpp>

#include "game/core/config/GameConfig.h"
#include "game/core/sim/FenkSim.h"

int main(int argc, char** argv) {
    using namespace tendrio::game;
    constexpr int Deepest = 10'000'000;

    std::int32_t seed = 0;
    int depth = 0;
    bool hard = false;
    CLI::App options("Prints the fingerprint of a level under the built-in tuning.", "tendrio-level");
    options.add_option("SEED", seed, "The run's seed")->required();
    options.add_option("DEPTH", depth, "How deep to generate, in world units")
        ->required()
        ->check(CLI::Range(0, Deepest));
    options.add_flag("--hard", hard, "Use the hard tier");
    CLI11_PARSE(options, argc, argv);

    const GameConfig config = GameConfig::CreateDefault();
    FenkSim sim(FenkSim::GameViewWidth, FenkSim::GameViewHeight, config);
    sim.SetDifficultyOverride(hard ? GameplayDifficulty::Hard : GameplayDifficulty::Standard);
    sim.GenerateLevelForVerification(seed, static_cast<float>(depth));
    std::cout << sim.LevelFingerprint() << '\n';
}
