#pragma once

#include "game/ui/competition/skins/CustomizeView.h"

namespace tendrio::scenes {

/// "CustomizePanel", inactive, filling the overlay's card.
game::CustomizeView& AddCustomizePanel(RectTransform& card);

} // namespace tendrio::scenes
