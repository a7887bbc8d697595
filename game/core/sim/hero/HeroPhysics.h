#pragma once

#include <algorithm>
#include <cmath>

#include "platform/base/Math.h"
#include "platform/base/Vector.h"

/// How a hero falls, swings and bounces. The player's hero and the paced bots obey the same laws, so that a bot moves
/// as a player could. `difficulty` is the run's depth difficulty, from 0 to 30.
namespace tendrio::game::HeroPhysics {

/// Drag is the share of its speed that a hero keeps over one period.
inline constexpr float DragPeriodsPerSecond = 120;
inline constexpr float SidewaysDrag = 0.997f;
inline constexpr float FallDrag = 0.9992f;
/// The share of its swing that a hero keeps over a step on a taut rope.
inline constexpr float SwingKept = 0.999f;

/// Between a wall and the hero's edge.
inline constexpr float WallMargin = 5;
inline constexpr float WallRestitution = 0.58f;

inline constexpr float ShortestRope = 80;
inline constexpr float ShortestReeledRope = 82;
inline constexpr float LongestRope = 325;
/// The speed that a grab adds toward the anchor.
inline constexpr Vector2 Tug{42, 24};

/// The speed of a fall after `dt` more of gravity.
inline float FallSpeedAfter(float vy, float difficulty, float dt) {
    const float gravity = 760 + 8.5f * difficulty;
    const float terminalSpeed = 980 + 18 * difficulty;
    return std::min(vy + gravity * dt, terminalSpeed);
}

/// From 0 to 1: the rope reaches less far and reels in more slowly as the shaft deepens.
inline float RopeWear(float difficulty) {
    constexpr float FullWearDifficulty = 18;
    return Clamp01(difficulty / FullWearDifficulty);
}

inline float Reach(float difficulty) {
    constexpr float FullReach = 330;
    constexpr float LostToWear = 65;
    return FullReach - LostToWear * RopeWear(difficulty);
}

/// The rope's length after `dt` more of reeling in.
inline float ReeledIn(float length, float difficulty, float dt) {
    constexpr float FullSpeed = 32;
    constexpr float LostToWear = 14;
    return std::max(ShortestReeledRope, length - (FullSpeed - LostToWear * RopeWear(difficulty)) * dt);
}

/// Of the anchors in reach, a hero grabs the cheapest. `below` is negative for one above the hero.
inline float GrabCost(float distance, float below, bool used) {
    constexpr float UsedCost = 18;
    constexpr float FarAbove = 75;
    constexpr float FarAboveCost = 85;
    constexpr float BelowDiscount = 25;

    float cost = distance;
    if (used) cost += UsedCost;
    if (below < -FarAbove) cost += FarAboveCost;
    if (below > 0) cost -= BelowDiscount;
    return cost;
}

/// Whether a hero falls fast and steeply enough for a release to be boosted.
inline bool IsDiving(Vector2 velocity, float slowestDive) {
    constexpr float ShallowestSlope = 0.8f;
    return velocity.y > slowestDive && velocity.y > ShallowestSlope * std::abs(velocity.x);
}

inline Vector2 Boosted(Vector2 velocity) {
    constexpr Vector2 Boost{1.06f, 1.14f};
    constexpr float FastestDive = 1400;
    return {velocity.x * Boost.x, std::min(velocity.y * Boost.y, FastestDive)};
}

} // namespace tendrio::game::HeroPhysics
