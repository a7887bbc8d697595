#pragma once

#include <string>

#include "scenes/game/Install.h"

namespace tendrio::scenes {

inline constexpr char FirstSceneName[] = "Bootstrap";
inline constexpr char IntermissionSceneName[] = "Intermission";
inline constexpr char SampleSceneName[] = "Sample";

/// As `InstallGame`, but with the app around the game: its services start first, and its first scene loads the game as
/// a level. It answers that scene. The cloud client must be configured before it starts.
std::string InstallApp(const GameOptions& options);

} // namespace tendrio::scenes
