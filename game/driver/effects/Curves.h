#pragma once

#include "platform/base/Vector.h"

namespace tendrio::game {

constexpr float EaseOutCubic(float t) {
    return 1 - (1 - t) * (1 - t) * (1 - t);
}

/// The point at that angle on the circle of radius 1.
inline Vector2 UnitVector(float radians) {
    return {std::cos(radians), std::sin(radians)};
}

} // namespace tendrio::game
