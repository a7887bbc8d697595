/*
 * Builds, tints and blends colours, in constant expressions too. Channels are not clamped here, so
 * results can leave the range of 0 to 1 if the inputs or factors do.
 */
#pragma once

#include <cstdint>

#include "platform/base/Math.h"

namespace tendrio {

/// An sRGB colour with straight alpha, each channel from 0 to 1. White unless told otherwise, as a tint should be.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color Bytes(int red, int green, int blue, int alpha = 255) {
        // 255 becomes 1 and 51 becomes 0.2.
        const auto channel = [](int value) { return static_cast<float>(value) / 255; };
        return {channel(red), channel(green), channel(blue), channel(alpha)};
    }
    /// From 0xRRGGBB.
    static constexpr Color Rgb(std::uint32_t rgb, float alpha = 1) {
        // 0xFF8000 splits into 255, 128 and 0.
        return Bytes((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF).WithAlpha(alpha);
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Scales the present alpha instead of replacing it: 0.5 faded by 0.5 is 0.25.
    constexpr Color Faded(float factor) const { return {r, g, b, a * factor}; }

    constexpr bool operator==(const Color&) const = default;
    // Alpha is multiplied too, so white leaves a colour unchanged.
    constexpr Color operator*(Color tint) const { return {r * tint.r, g * tint.g, b * tint.b, a * tint.a}; }
};

constexpr Color LerpUnclamped(Color from, Color to, float t) {
    return {LerpUnclamped(from.r, to.r, t), LerpUnclamped(from.g, to.g, t), LerpUnclamped(from.b, to.b, t),
            LerpUnclamped(from.a, to.a, t)};
}
// Holds `t` to 0..1, so the result stays between the two colours.
constexpr Color Lerp(Color from, Color to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

} // namespace tendrio
