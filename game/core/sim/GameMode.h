#pragma once

#include <string_view>

namespace tendrio::game {

/// What a run is played for. The numbers are stored in ghosts and boards.
enum class GameMode { Endless = 0, TimeTrial = 1 };

namespace GameModes {

constexpr bool Timed(GameMode mode) {
    return mode == GameMode::TimeTrial;
}

constexpr std::string_view Label(GameMode mode) {
    return Timed(mode) ? "TIME TRIAL" : "ENDLESS";
}

/// The mode that is really played when `mode` is asked for.
constexpr GameMode Resolve(GameMode mode, bool timeTrialEnabled) {
    return timeTrialEnabled ? mode : GameMode::Endless;
}

} // namespace GameModes
} // namespace tendrio::game
