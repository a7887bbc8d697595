#pragma once

#include <cstdint>

#include "platform/base/Color.h"

namespace tendrio {

/// A colour as a texture stores it, one byte a channel.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    /// Clamps each channel and rounds it, ties to even.
    static Color32 From(Color color) {
        const auto byte = [](float channel) { return static_cast<std::uint8_t>(RoundToInt(Clamp01(channel) * 255)); };
        return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    }

    constexpr bool operator==(const Color32&) const = default;
};

} // namespace tendrio
