#pragma once

#include "game/ui/root/NoticeCard.h"

namespace tendrio::scenes {

/// On a canvas of its own, above all the game draws.
game::NoticeCard& AddNoticeCard();

} // namespace tendrio::scenes
