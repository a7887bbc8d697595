#include "game/core/level/hazards/CloudHazard.h"

#include <cmath>
#include <utility>

namespace tendrio::game {

HazardContact CloudHazard::Poll(const Player& player) {
    const bool wasContacting = std::exchange(_contacting, Touches(player));
    return _contacting && !wasContacting ? HazardContact::Stun : HazardContact::None;
}

bool CloudHazard::StarModeOverlaps(const Player& player) const {
    return std::abs(player.x - x) < player.radius + width / 2 && std::abs(player.y - y) < player.radius + height / 2;
}

bool CloudHazard::Touches(const Player& player) const {
    // The wispy rim of the picture is harmless.
    constexpr float SolidShareOfWidth = 0.44f;
    constexpr float SolidShareOfHeight = 0.38f;

    const float dx = player.x - x;
    const float dy = player.y - y;
    const float acrossX = SolidShareOfWidth * width + player.radius;
    const float acrossY = SolidShareOfHeight * height + player.radius;
    // Twice as far as that on either axis, the sum below is 4 or more, so most clouds are passed without dividing.
    if (std::abs(dy) > 2 * std::abs(acrossY) || std::abs(dx) > 2 * std::abs(acrossX)) return false;
    const float u = dx / acrossX;
    const float v = dy / acrossY;
    return u * u + v * v <= 1;
}

} // namespace tendrio::game
