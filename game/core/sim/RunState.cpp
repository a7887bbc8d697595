#include "game/core/sim/RunState.h"

#include <algorithm>

namespace tendrio::game {

// The lower of hero and view bottom counts: at 500 and 844, 10 points give 944.
float RunState::DepthAhead(float points) const {
    return std::max(player.y, cameraY + viewH) + points * WorldUnitsPerScore;
}

void RunState::HaltHero() {
    player.Halt();
    pointerHeld = false;
    combo = 0;
}

} // namespace tendrio::game
