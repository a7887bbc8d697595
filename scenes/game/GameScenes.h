#pragma once

namespace tendrio {
class Image;
class RectTransform;
} // namespace tendrio

namespace tendrio::game {
class FenkGame;
}

namespace tendrio::scenes {

struct GameOptions;

/// The hero over the game's name, filling the screen: what every wait looks like.
void AddTitleBackdrop(RectTransform& screen);
/// The bar below that name. It gives the fill.
Image& AddTitleProgressBar(RectTransform& screen);

/// The title and a loading bar; it leads to the game scene.
void BuildSplashScene();
/// The driver's object "FenkGame", with the sprite world and the screens below it.
game::FenkGame& BuildGameScene(const GameOptions& options);

} // namespace tendrio::scenes
