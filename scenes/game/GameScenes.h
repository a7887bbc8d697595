#pragma once

namespace tendrio::game {
class FenkGame;
}

namespace tendrio::scenes {

struct GameOptions;

/// The title and a loading bar; it leads to the game scene.
void BuildSplashScene();
/// The driver's object "FenkGame", with the sprite world and the screens below it.
game::FenkGame& BuildGameScene(const GameOptions& options);

} // namespace tendrio::scenes
