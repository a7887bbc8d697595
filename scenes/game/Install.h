#pragma once

#include "game/core/config/GameConfig.h"
#include "game/core/config/TuningFile.h"

namespace tendrio::scenes {

inline constexpr char SplashSceneName[] = "Splash";

struct GameOptions {
    game::GameConfig tuning = game::LoadTuning(game::StandardTuningPath());
    /// Only the device's own services. Otherwise the cloud client must be configured before the first scene.
    bool offline = false;
    /// Whether the operator's remote values outrank the tuning.
    bool remoteTuning = true;
};

/// Registers all that the game is made of, its sound and its scenes, with an engine that has not started yet, and
/// answers the scene to start on. The program, the play tests, the gallery and the benchmarks all begin here.
std::string InstallGame(const GameOptions& options);

} // namespace tendrio::scenes
