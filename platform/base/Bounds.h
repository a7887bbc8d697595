/*
 * Keeps a box as centre and half size, and works out its corners when asked.
 */
#pragma once

#include <algorithm>

#include "platform/base/Vector.h"

namespace tendrio {

/// An axis-aligned box: its centre and half its size.
struct Bounds {
    Vector3 center, extents;

    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }

    // Grows the box by way of its corners: on one axis, 0 to 2 with a point at 6 becomes centre 3,
    // extent 3.
    constexpr void Encapsulate(Vector3 point) {
        const Vector3 min{std::min(Min().x, point.x), std::min(Min().y, point.y), std::min(Min().z, point.z)};
        const Vector3 max{std::max(Max().x, point.x), std::max(Max().y, point.y), std::max(Max().z, point.z)};
        *this = {(min + max) / 2, (max - min) / 2};
    }

    constexpr bool operator==(const Bounds&) const = default;
};

} // namespace tendrio
