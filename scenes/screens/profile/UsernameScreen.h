#pragma once

#include "game/ui/competition/profile/UsernameView.h"

namespace tendrio::scenes {

/// "UsernamePanel", inactive, filling the overlay's card.
game::UsernameView& AddUsernamePanel(RectTransform& card);

} // namespace tendrio::scenes
