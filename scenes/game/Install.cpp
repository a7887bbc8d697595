/*
 * Hooks the sound and the two scene builders into the engine, without building a scene yet.
 */
#include "scenes/game/Install.h"

#include "game/driver/setup/SplashLoader.h"
#include "platform/scene/Scenes.h"
#include "scenes/audio/GameSound.h"
#include "scenes/game/GameScenes.h"

namespace tendrio::scenes {

std::string InstallGame(const GameOptions& options) {
    RegisterAudio();
    Scenes::Register(SplashSceneName, BuildSplashScene);
    // Holds a copy of the options, because the builder outlives this call.
    Scenes::Register(game::GameSceneName, [options] { BuildGameScene(options); });
    return SplashSceneName;
}

} // namespace tendrio::scenes
