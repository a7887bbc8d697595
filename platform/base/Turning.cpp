/*
 * Turns directions and rotations from one to another by a fraction. The vector path finds the
 * angle and an axis, then rotates the starting direction and scales it by the interpolated length.
 * The quaternion path mixes components and restores unit length.
 */
#include "platform/base/Turning.h"

namespace tendrio {
namespace {

// Expects unit vectors. The cross product vanishes when they are parallel or opposite, so a
// perpendicular to `start` stands in: (1, 0, 0) gives (0, 0, 1). For parallel vectors the angle is
// near zero and the choice hardly matters.
Vector3 AxisBetween(Vector3 start, Vector3 end) {
    const Vector3 axis = Cross(start, end).Normalized();
    if (axis != Vector3{}) return axis;
    const Vector3 sideways = start.XY() == Vector2{} ? Vector3{1, 0} : Vector3{-start.y, start.x};
    return Cross(start, sideways);
}

} // namespace

Quaternion Normalized(Quaternion rotation) {
    const auto [x, y, z, w] = rotation;
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    // A zero length would divide by zero, so the identity is returned instead.
    return length > 0 ? Quaternion{x / length, y / length, z / length, w / length} : Quaternion{};
}

Quaternion LerpUnclamped(Quaternion from, Quaternion to, float t) {
    // This w is the four-component dot product of the two. A quaternion and its negative are the
    // same rotation, so a negative w flips `to`; otherwise, halfway from w = 1 to w = -1, the mix
    // would cancel to zero.
    const float side = Sign((from.Inverse() * to).w);
    const auto mix = [&](float start, float end) { return LerpUnclamped(start, end * side, t); };
    return Normalized({mix(from.x, to.x), mix(from.y, to.y), mix(from.z, to.z), mix(from.w, to.w)});
}

Vector3 SlerpUnclamped(Vector3 from, Vector3 to, float t) {
    const Vector3 start = from.Normalized(), end = to.Normalized();
    if (start == Vector3{} || end == Vector3{}) return LerpUnclamped(from, to, t);
    // atan2 stays accurate near 0 and 180 degrees, where acos of the dot product would lose
    // precision. From (2, 0, 0) to (0, 4, 0) at t = 0.5 the turn is 45 degrees and the length 3.
    const float degrees = std::atan2(Cross(start, end).Magnitude(), Dot(start, end)) * Rad2Deg;
    const Vector3 direction = Quaternion::AngleAxis(degrees * t, AxisBetween(start, end)) * start;
    return direction * LerpUnclamped(from.Magnitude(), to.Magnitude(), t);
}

} // namespace tendrio
