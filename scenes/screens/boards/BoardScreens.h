#pragma once

#include "game/ui/competition/boards/LeaderboardView.h"
#include "game/ui/competition/boards/RivalPillView.h"
#include "scenes/widgets/Box.h"

namespace tendrio::scenes {

/// "LeaderboardPanel", inactive, filling the overlay's card.
game::LeaderboardView& AddLeaderboardPanel(RectTransform& card);
/// "Board": a compact board inside another card, one line of tabs over the list. It needs a box that is 380 wide or
/// more; 58 of its height go to the tabs and the margins, and 29 to each row.
game::LeaderboardView& AddEmbeddedBoard(RectTransform& parent, const Box& box);
/// "RivalPill": a layer over the world's picture, with its plate hidden.
game::RivalPillView& AddRivalPill(RectTransform& canvas);

} // namespace tendrio::scenes
