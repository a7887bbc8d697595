/*
 * Moves a hazard along a sine around its base x, fades its hit flash and tells whether the hero
 * passes close beside it. The position follows from the ambient clock alone, so equal clocks give
 * equal places whatever the step length.
 */
#include "game/core/level/hazards/SwayingHazard.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Math.h"

namespace tendrio::game {

void SwayingHazard::Tick(float dt, float ambientTime, float viewWidth) {
    constexpr float FlashFadePerSecond = 2.8f;
    constexpr float WallMargin = 30;

    hitFlash = std::max(0.0f, hitFlash - FlashFadePerSecond * dt);
    if (!moving) return;
    x = Clamp(baseX + moveAmp * Sin(moveSpeed * ambientTime + phase), WallMargin, viewWidth - WallMargin);
}

bool SwayingHazard::Brushes(const Player& player, float halfWidth, float halfHeight) const {
    constexpr float InnerSlack = 4;
    constexpr float OuterSlack = 22;

    const float touching = halfWidth + player.radius;
    const float dx = std::abs(player.x - x);
    // With a half width of 32 and a hero radius of 10, the band runs from 38 to 64 between
    // centres.
    return std::abs(player.y - y) < halfHeight && dx > touching - InnerSlack && dx < touching + OuterSlack;
}

} // namespace tendrio::game
