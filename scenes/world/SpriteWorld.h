#pragma once

#include "game/rendering/FenkSpriteWorld.h"

namespace tendrio::scenes {

/// Every template and sprite with which a run is drawn.
game::FenkSpriteWorld::Assets SpriteWorldAssets();

/// Adds the child "SpriteWorld", ready to draw, and registers the effect that the driver loads as "Hit_electric".
game::FenkSpriteWorld& AddSpriteWorld(GameObject& parent);

} // namespace tendrio::scenes
