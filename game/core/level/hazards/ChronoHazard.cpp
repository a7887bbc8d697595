/*
 * Decides when a pinched, hourglass-shaped obstacle touches the hero, is narrowly missed by it or
 * is smashed in star mode. Touches holds the exact shape, and Poll compares its result with that
 * of the previous call, so a lasting touch reports Rewind once and can report it again only after
 * a step apart.
 */
#include "game/core/level/hazards/ChronoHazard.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/core/sim/Queries.h"
#include "platform/base/Math.h"

namespace tendrio::game {

HazardContact ChronoHazard::Poll(const Player& player) {
    const bool wasContacting = std::exchange(_contacting, Touches(player));
    return _contacting && !wasContacting ? HazardContact::Rewind : HazardContact::None;
}

bool ChronoHazard::TryNearMiss(const Player& player) {
    if (_nearMissed) return false;
    _nearMissed = Brushes(player, HalfWidth(), HalfHeight()) && !Touches(player);
    return _nearMissed;
}

bool ChronoHazard::StarModeOverlaps(const Player& player) const {
    constexpr float SmashRadius = 30;
    return CloserThan(player, *this, player.radius + SmashRadius);
}

bool ChronoHazard::Touches(const Player& player) const {
    constexpr float WaistShareOfWidth = 0.65f;
    constexpr float SolidShareOfHeight = 0.94f;

    const float dx = std::abs(player.x - x);
    const float dy = std::abs(player.y - y);
    if (dx > HalfWidth() + player.radius || dy > HalfHeight() + player.radius) return false;

    const float towardEnd = Clamp01(dy / std::max(HalfHeight(), 1.0f));
    // The side is a parabola from waist to end. With half sizes 32 and 52 it is 20.8 wide at the
    // middle, 23.6 halfway up (20.8 + 0.25 * 11.2) and the full 32 at the end.
    const float halfWidthHere = Lerp(WaistShareOfWidth * HalfWidth(), HalfWidth(), towardEnd * towardEnd);
    const float outsideX = dx - std::min(dx, halfWidthHere);
    const float outsideY = dy - std::min(dy, SolidShareOfHeight * HalfHeight());
    return outsideX * outsideX + outsideY * outsideY <= player.radius * player.radius;
}

} // namespace tendrio::game
