/*
 * Supplies the value types that the geometry code computes with. A `Vector2` turns into a
 * `Vector3` with z = 0 by itself, while the way back is an explicit `XY`. Quaternions turn
 * vectors, and `Affine2` carries points, directions and rectangles between planes. Defaults are
 * neutral: zero vectors, an empty rectangle, and the identity for rotations and transforms.
 */
#pragma once

#include "platform/base/Math.h"

/// Points, directions, rotations and rectangles, as plain values. Angles are in degrees, counter-clockwise.
namespace tendrio {

struct Vector2 {
    float x = 0, y = 0;

    static constexpr Vector2 Splat(float value) { return {value, value}; }
    static constexpr Vector2 One() { return {1, 1}; }

    // Needs no square root, so it can be evaluated at compile time and suits comparisons of
    // length.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    /// Zero for a vector too short to have a direction.
    Vector2 Normalized() const { return Magnitude() > 1e-5f ? *this / Magnitude() : Vector2{}; }

    // Compares exactly, without tolerance, so results that differ by rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
    // Multiplies component by component, as for a scale; `Dot` gives the scalar product.
    constexpr Vector2 operator*(Vector2 other) const { return {x * other.x, y * other.y}; }
    constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
    // A zero divisor is not caught here and yields infinities or NaN.
    constexpr Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vector2& operator+=(Vector2 other) { return *this = *this + other; }
    constexpr Vector2& operator-=(Vector2 other) { return *this = *this - other; }
    constexpr Vector2& operator*=(float factor) { return *this = *this * factor; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
    // Left implicit so that planar vectors can be passed wherever a `Vector3` is taken.
    constexpr Vector3(Vector2 planar) : x(planar.x), y(planar.y) {}
    static constexpr Vector3 Splat(float value) { return {value, value, value}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }

    constexpr Vector2 XY() const { return {x, y}; }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // At a length of 1e-5 or less the result is exactly zero, which callers such as `AxisBetween`
    // and `SlerpUnclamped` test for with `==`.
    Vector3 Normalized() const { return Magnitude() > 1e-5f ? *this / Magnitude() : Vector3{}; }

    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(Vector3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vector3 operator-(Vector3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vector3 operator*(Vector3 other) const { return {x * other.x, y * other.y, z * other.z}; }
    constexpr Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vector3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    constexpr Vector3& operator+=(Vector3 other) { return *this = *this + other; }
    constexpr Vector3& operator-=(Vector3 other) { return *this = *this - other; }
    constexpr Vector3& operator*=(float factor) { return *this = *this * factor; }
};

constexpr float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
constexpr float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Perpendicular to both, and zero when they are parallel. Order matters: x cross y is z, and y
// cross x is -z.
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Distance(Vector2 a, Vector2 b) {
    return (b - a).Magnitude();
}
inline float Distance(Vector3 a, Vector3 b) {
    return (b - a).Magnitude();
}
// Any `t` is taken: from 2 to 6, t = 1.5 gives 8 in that component.
constexpr Vector2 LerpUnclamped(Vector2 from, Vector2 to, float t) {
    return from + (to - from) * t;
}
constexpr Vector3 LerpUnclamped(Vector3 from, Vector3 to, float t) {
    return from + (to - from) * t;
}
// Clamping `t` first keeps the result between the two ends.
constexpr Vector2 Lerp(Vector2 from, Vector2 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
constexpr Vector3 Lerp(Vector3 from, Vector3 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

struct Quaternion {
    // For a rotation, x, y and z hold the axis times the sine of half the angle, and w the cosine
    // of that half.
    float x = 0, y = 0, z = 0, w = 1;

    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Turns about z, then x, then y.
    static Quaternion Euler(Vector3 degrees);
    static Quaternion AroundZ(float degrees);

    /// Each in [0, 360).
    Vector3 EulerAngles() const;
    // Negating the vector part inverts only a quaternion of length 1; no division makes up for
    // another length.
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }

    // Compares components, so a quaternion and its negative are unequal although they turn points
    // alike.
    constexpr bool operator==(const Quaternion&) const = default;
    // The right operand acts first: `(a * b) * point` equals `a * (b * point)`, up to rounding.
    Quaternion operator*(Quaternion other) const;
    Vector3 operator*(Vector3 point) const;
};

/// Along the shorter arc; `t` may overshoot.
Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t);

/// Axis-aligned, from its least corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    // The corners are not sorted; a `min` beyond `max` gives a negative size.
    static constexpr Rect FromMinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vector2 point) const {
        // The least edges belong to the rectangle and the greatest do not, so a point on the
        // border of two neighbors lies in just one, and an empty rectangle contains nothing.
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    /// Has no width or no height when the two do not overlap.
    Rect Intersection(const Rect& other) const;

    constexpr bool operator==(const Rect&) const = default;
};

/// What an orthographic view makes of a chain of transforms: the images of the two axes and of the origin.
struct Affine2 {
    Vector2 right{1, 0}, up{0, 1}, origin;

    // Leaves `origin` out, as suits offsets and axes; `Point` adds it for positions.
    constexpr Vector2 Direction(Vector2 local) const { return right * local.x + up * local.y; }
    constexpr Vector2 Point(Vector2 local) const { return origin + Direction(local); }
    /// The box around the image of `local`.
    Rect Bounds(const Rect& local) const;
    /// None when a scale of zero has collapsed the plane.
    std::optional<Affine2> Inverse() const;

    // Applies `inner` first, then this one. The inner axes go through `Direction` because they
    // must not pick up the outer origin: an outer scale of 2 with an inner origin of (3, 0) gives
    // an origin of (6, 0) plus its own.
    constexpr Affine2 operator*(const Affine2& inner) const {
        return {Direction(inner.right), Direction(inner.up), Point(inner.origin)};
    }
};

} // namespace tendrio
