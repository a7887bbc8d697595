#pragma once

#include "kit/audio/AudioManagerBehaviour.h"

namespace tendrio::scenes {

/// The game's mixer groups. Each is a resource under its name.
namespace Bus {
inline constexpr char Effects[] = "Effects";
inline constexpr char Ambience[] = "Ambience";
inline constexpr char Music[] = "Music";
/// Under Music: the playlists, which follow the kit's music volume.
inline constexpr char Playlists[] = "Playlists";
/// Under Music: the game's own sound player, which applies the player's volumes itself.
inline constexpr char Soundtrack[] = "Soundtrack";
inline constexpr char MenuMusic[] = "MenuMusic";
} // namespace Bus

inline constexpr char GameMixerPath[] = "Audio/GameMixer";

void RegisterGameMixer();
/// The mixer with a snapshot for each mix state, and the times between them.
AudioManagerBehaviour::Settings GameMixSettings();

} // namespace tendrio::scenes
