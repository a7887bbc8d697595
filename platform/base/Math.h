#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>

/// Scalar helpers. Ties round to even, and no conversion here can overflow.
namespace tendrio {

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float TwoPi = 2 * Pi;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

/// Unlike std::clamp this accepts crossed bounds: `low` is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return value < low ? low : value > high ? high : value;
}

/// `value` as a `To`, cut toward zero; none when it does not fit or is not a number.
template <std::integral To, class From>
constexpr std::optional<To> CheckedCast(From value) {
    if constexpr (std::floating_point<From>) {
        constexpr auto Lowest = static_cast<From>(std::numeric_limits<To>::min());
        constexpr auto PastHighest = static_cast<From>(std::numeric_limits<To>::max() / 2 + 1) * 2;
        if (!(value >= Lowest && value < PastHighest)) return std::nullopt;
    } else if (!std::in_range<To>(value)) {
        return std::nullopt;
    }
    return static_cast<To>(value);
}

/// `value` as a `To`, cut toward zero and held to its range; not-a-number gives 0.
template <std::integral To, class From>
constexpr To SaturatingCast(From value) {
    if (const auto exact = CheckedCast<To>(value)) return *exact;
    if (value > 0) return std::numeric_limits<To>::max();
    return value < 0 ? std::numeric_limits<To>::min() : 0;
}

template <std::signed_integral T>
constexpr T SaturatingAdd(T a, std::type_identity_t<T> b) {
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::floating_point T>
int RoundToInt(T value) {
    return SaturatingCast<int>(std::rint(value));
}
template <std::floating_point T>
int FloorToInt(T value) {
    return SaturatingCast<int>(std::floor(value));
}
template <std::floating_point T>
int CeilToInt(T value) {
    return SaturatingCast<int>(std::ceil(value));
}

/// The remainder in [0, count), also for a negative index.
constexpr int PositiveMod(int index, int count) {
    const int remainder = index % count;
    return remainder < 0 ? remainder + count : remainder;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
/// 1 for zero.
constexpr float Sign(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}
constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}
inline float MoveTowards(float current, float target, float maxStep) {
    return std::abs(target - current) <= maxStep ? target : current + Sign(target - current) * maxStep;
}
/// `value` wrapped into [0, length].
inline float Repeat(float value, float length) {
    return Clamp(value - std::floor(value / length) * length, 0.0f, length);
}
inline float PingPong(float value, float length) {
    return length - std::abs(Repeat(value, length * 2) - length);
}
/// The shortest turn between two angles in degrees.
inline float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}
/// The angle of (x, y) in radians, in [-pi, pi], as std::atan2 gives it for finite arguments, to within 2.5 ulps.
/// It is written out so that it has no branch to mispredict and costs the same on every C library: the turn
/// tracker asks for one every step.
inline float Atan2(float y, float x) {
    constexpr float TanEighthTurn = 0.41421356f; // tan(pi / 8)
    const float ax = std::abs(x);
    const float ay = std::abs(y);
    // Folded into the first eighth of a turn, then, past tan(pi / 8), turned back by pi / 4 about the diagonal.
    const bool steep = ay > ax;
    const float low = steep ? ax : ay;
    const float high = steep ? ay : ax;
    const bool past = low > TanEighthTurn * high;
    const float over = past ? low - high : low;
    const float under = past ? low + high : high;
    const float t = under > 0 ? over / under : 0;
    // atan(t) for |t| <= tan(pi / 8), fitted to well under a float's rounding.
    const float u = t * t;
    const float tail = ((0.07902426f * u - 0.13824391f) * u + 0.19971872f) * u - 0.33332756f;
    float angle = (past ? Pi / 4 : 0.0f) + (t + t * u * tail);
    angle = steep ? Pi / 2 - angle : angle;
    angle = std::signbit(x) ? Pi - angle : angle;
    return std::copysign(angle, y);
}
/// The sine of an angle in radians, as std::sin gives it, to within 1 ulp. The C library's float sine takes a much
/// slower road once the angle passes a few turns, and the sways of the shaft follow a clock and a depth that grow
/// without bound; this one costs the same for any angle below about a million radians, and hands larger ones on.
inline float Sin(float radians) {
    constexpr double HalfTurnsPerRadian = 0.31830988618379067154;
    // Half a turn in two parts, the first short enough that any whole number of half turns below 2^19 times it is
    // exact in a double.
    constexpr double HalfTurnHigh = 3.14159265346825122833;
    constexpr double HalfTurnLow = 1.21542010130123844986e-10;
    constexpr double ExactHalfTurns = 1 << 19;
    // Adding and taking away 1.5 * 2^52 rounds a double to the nearest whole number, ties to even.
    constexpr double RoundingShift = 6755399441055744.0;

    const double angle = radians;
    const double halfTurns = (angle * HalfTurnsPerRadian + RoundingShift) - RoundingShift;
    if (!(std::abs(halfTurns) < ExactHalfTurns)) return std::sin(radians);
    // Within a quarter turn of the nearest half turn, where the sine's series has come within a hundredth of a float's
    // rounding by its seventh term. Its tail is summed in pairs rather than term by term, which halves the wait.
    const double r = (angle - halfTurns * HalfTurnHigh) - halfTurns * HalfTurnLow;
    const double u = r * r;
    const double u2 = u * u;
    const double u4 = u2 * u2;
    const double tail = (-1.0 / 6 + u * (1.0 / 120)) + u2 * (-1.0 / 5040 + u * (1.0 / 362880)) +
                        u4 * (-1.0 / 39916800 + u * (1.0 / 6227020800));
    const double sine = r + (r * u) * tail;
    const bool odd = (static_cast<std::int64_t>(halfTurns) & 1) != 0;
    return static_cast<float>(odd ? -sine : sine);
}
inline bool Approximately(float a, float b) {
    const float tolerance = 1e-6f * std::fmax(std::abs(a), std::abs(b));
    return std::abs(b - a) < std::fmax(tolerance, std::numeric_limits<float>::denorm_min() * 8);
}

} // namespace tendrio
