#pragma once

#include "game/ui/root/FenkUIRoot.h"

namespace tendrio::scenes {

/// Adds the child "UI": the canvas with every screen of the game, and no card showing. `parent` and its ancestors must
/// stay untransformed.
game::FenkUIRoot& AddUiRoot(GameObject& parent);

} // namespace tendrio::scenes
