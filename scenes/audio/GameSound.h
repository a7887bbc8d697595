#pragma once

namespace tendrio::game {
struct GameAudioConfig;
}

namespace tendrio::scenes {

/// The clip behind the app's sound "success".
inline constexpr char SuccessClip[] = "ZandovarAudio/sfx/success";

/// Call it before the host starts. It registers the game's mixer and its groups as resources, and has the object
/// "Sound", which carries all that AudioManager needs, made before the first scene.
void RegisterAudio();

/// Gives the game's own sound player the menu track and its mixer groups, where the tuning names none.
void FillGameAudio(game::GameAudioConfig& audio);

} // namespace tendrio::scenes
