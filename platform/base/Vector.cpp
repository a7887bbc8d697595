/*
 * Does the rotation, rectangle and plane-transform arithmetic that is too long for the header.
 * Rotations are built from half angles, combined by quaternion products and read back as angles;
 * these formulas assume unit quaternions.
 */
#include "platform/base/Vector.h"

#include <algorithm>

namespace tendrio {

// The axis may have any length above the threshold of `Normalized`. A turn of 90 degrees about z
// gives z and w of about 0.707 each.
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const float half = degrees * Deg2Rad / 2;
    const Vector3 part = axis.Normalized() * std::sin(half);
    return {part.x, part.y, part.z, std::cos(half)};
}

Quaternion Quaternion::AroundZ(float degrees) {
    const float half = degrees * Deg2Rad / 2;
    return {0, 0, std::sin(half), std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    // The rightmost factor acts on a point first.
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * AroundZ(degrees.z);
}

Vector3 Quaternion::EulerAngles() const {
    constexpr float Upright = 0.99999f;
    // Adding a full turn before the remainder makes negative angles positive: -90 becomes 270.
    const auto degrees = [](float radians) { return std::fmod(radians * Rad2Deg + 360, 360.0f); };
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const float sinPitch = Clamp(2 * (w * x - y * z), -1, 1);
    const float pitch = degrees(std::asin(sinPitch));
    // Looking straight up or down, yaw and roll turn about one axis; all of it counts as yaw.
    if (std::abs(sinPitch) > Upright)
        return {pitch, degrees(std::atan2(2 * (w * y - x * z), 1 - 2 * (y * y + z * z))), 0};
    return {pitch, degrees(std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y))),
            degrees(std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)))};
}

Quaternion Quaternion::operator*(Quaternion other) const {
    const Vector3 a{x, y, z}, b{other.x, other.y, other.z};
    const Vector3 part = b * w + a * other.w + Cross(a, b);
    return {part.x, part.y, part.z, w * other.w - Dot(a, b)};
}

// Expands the product of rotation, point and inverse into two cross products, which holds only at
// unit length.
Vector3 Quaternion::operator*(Vector3 point) const {
    const Vector3 axis{x, y, z};
    const Vector3 twist = Cross(axis, point) * 2;
    return point + twist * w + Cross(axis, twist);
}

Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t) {
    // The turn is measured in the frame of `from`, so it must be multiplied on the right below; at
    // t = 1 that leads back to `to`.
    const Quaternion turn = from.Inverse() * to;
    // Flipping the axis when w is negative, together with the absolute w below, keeps the angle
    // within 180 degrees: 270 about z becomes 90 about -z.
    const Vector3 axis = Vector3{turn.x, turn.y, turn.z} * Sign(turn.w);
    const float degrees = 2 * std::atan2(axis.Magnitude(), std::abs(turn.w)) * Rad2Deg;
    return from * Quaternion::AngleAxis(degrees * t, axis);
}

Rect Rect::Intersection(const Rect& other) const {
    const Vector2 min{std::max(x, other.x), std::max(y, other.y)};
    const Vector2 max{std::min(Max().x, other.Max().x), std::min(Max().y, other.Max().y)};
    // Spans of 0 to 2 and 5 to 7 would give a width of -3; it is held at zero, while the corner
    // stays at 5.
    return {min.x, min.y, std::max(0.0f, max.x - min.x), std::max(0.0f, max.y - min.y)};
}

Rect Affine2::Bounds(const Rect& local) const {
    const Vector2 across = right * local.width, along = up * local.height;
    // Absolute values make the half extents hold for turned and mirrored axes alike. A 4 by 2
    // rectangle turned by 90 degrees reaches 1 across and 2 up from its center.
    const Vector2 reach = Vector2{std::abs(across.x) + std::abs(along.x), std::abs(across.y) + std::abs(along.y)} / 2;
    const Vector2 center = Point(local.Center());
    return Rect::FromMinMax(center - reach, center + reach);
}

std::optional<Affine2> Affine2::Inverse() const {
    const float determinant = right.x * up.y - right.y * up.x;
    // Besides zero, this turns away subnormal, infinite and NaN determinants, whose division would
    // give useless axes.
    if (!std::isnormal(determinant)) return std::nullopt;
    Affine2 inverse{Vector2{up.y, -right.y} / determinant, Vector2{-up.x, right.x} / determinant, {}};
    // `Direction` needs only the two axes set above. With a scale of 2 and origin (6, 4), the
    // inverse origin is (-3, -2), so the old origin maps back to zero.
    inverse.origin = -inverse.Direction(origin);
    return inverse;
}

} // namespace tendrio
