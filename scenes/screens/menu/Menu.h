#pragma once

#include "game/ui/menu/MenuView.h"

namespace tendrio::scenes {

/// The inactive panel "MenuPanel" on the shared card, with the logo above the card and the no-ads button below.
game::MenuView& AddMenu(RectTransform& card);

} // namespace tendrio::scenes
