/*
 * Folds the run's anchors, stars, hazards and pickups, in that order, into one number, so equal
 * levels must also hold them in the same list order.
 */
#include "game/core/level/LevelFingerprint.h"

#include <initializer_list>

#include "game/core/sim/RunState.h"
#include "platform/base/Math.h"

namespace tendrio::game {

std::int32_t FingerprintOf(const RunProgress& level) {
    constexpr std::uint32_t FnvOffsetBasis = 2166136261;
    constexpr std::uint32_t FnvPrime = 16777619;

    std::uint32_t hash = FnvOffsetBasis;
    // Each value goes in as one whole 32-bit word, not byte by byte: 74.126 becomes 7413.
    const auto feed = [&hash](std::initializer_list<float> values) {
        for (const float value : values) hash = (hash ^ static_cast<std::uint32_t>(RoundToInt(value * 100))) * FnvPrime;
    };
    // `baseX` stands still while the anchor sways.
    for (const auto& anchor : level.anchors) feed({anchor->baseX, anchor->y, anchor->moving ? 1.0f : 0.0f});
    for (const Star& star : level.stars) feed({star.x, star.y});
    for (const auto& hazard : level.hazards) {
        feed({hazard->X(), hazard->Y(), hazard->Type() == HazardType::Meteor ? 2.0f : 1.0f});
    }
    for (const Powerup& powerup : level.powerups) feed({powerup.x, powerup.y, static_cast<float>(powerup.kind)});
    return static_cast<std::int32_t>(hash);
}

} // namespace tendrio::game
