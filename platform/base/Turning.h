#pragma once

#include "platform/base/Vector.h"

/// Rotations and directions on their way from one to another. `t` may overshoot.
namespace tendrio {

/// Of length 1 again, after rounding has worn it.
Quaternion Normalized(Quaternion rotation);

/// Along the shorter arc, and faster in its middle than at its ends.
Quaternion LerpUnclamped(Quaternion from, Quaternion to, float t);

/// Turns the direction and interpolates the length. Opposite vectors turn within the picture's plane.
Vector3 SlerpUnclamped(Vector3 from, Vector3 to, float t);

} // namespace tendrio
