/*
 * Changes the hero's fields in groups that belong together, with no events or scoring; only
 * `MoveTo` touches its position.
 */
#include "game/core/sim/Player.h"

namespace tendrio::game {

void Player::MoveTo(Vector2 place) {
    x = place.x;
    y = place.y;
}

void Player::Detach() {
    attached.reset();
    ropeLength = 0;
    grappleHoldTime = 0;
}

void Player::DropSpin() {
    spinAirborne = false;
    spinAnchorId = 0;
}

void Player::Halt() {
    Detach();
    DropSpin();
    vx = vy = 0;
    stunRemaining = 0;
    trail.clear();
}

} // namespace tendrio::game
