#pragma once

#include "platform/base/Vector.h"

/// A run is drawn on a fixed canvas whose y grows downward and whose angles are clockwise radians. The engine draws
/// with y upward and counter-clockwise degrees; this is the one place that converts.
namespace tendrio::game {

namespace Canvas {

inline constexpr float ViewW = 390;
inline constexpr float ViewH = 844;
inline constexpr Vector2 Centre{ViewW / 2, ViewH / 2};

constexpr Vector3 W(float x, float yDown, float z = 0) {
    return {x, ViewH - yDown, z};
}
constexpr float Rot(float canvasRadians) {
    return canvasRadians * -Rad2Deg;
}

} // namespace Canvas

/// What every view that animates is told about the frame.
struct SpriteFrameContext {
    float ambientTime = 0; ///< In seconds.

    /// From -1 to 1; `speed` is in radians a second.
    float Wave(float speed, float phase = 0) const { return std::sin(ambientTime * speed + phase); }
};

/// Sorting orders; a higher one draws on top.
namespace Layers {

inline constexpr int Background = -110; ///< The biome art takes the six orders above it.
inline constexpr int Dressing = -90;
inline constexpr int SpeedLines = -85;
inline constexpr int RivalLine = -80;
inline constexpr int Hazards = -70;
inline constexpr int Stars = -60;
inline constexpr int Powerups = -55;
inline constexpr int Anchors = -50;
inline constexpr int GhostTrail = -46;
inline constexpr int Ghost = -45;
inline constexpr int Rope = -40;
inline constexpr int PlayerTrail = -35;
inline constexpr int Player = -30;
inline constexpr int PlayerFx = -25;
inline constexpr int Particles = -20;
inline constexpr int Danger = -15;
inline constexpr int Wash = -10;

} // namespace Layers
} // namespace tendrio::game
