#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/base/Color.h"

/// Colours as designers write them.
namespace tendrio::game::Palette {

/// Three, six or eight hexadecimal digits, with or without a leading "#". Only eight carry an alpha.
constexpr std::optional<Color> TryHex(std::string_view text) {
    constexpr std::string_view Digits = "0123456789abcdef0123456789ABCDEF";
    while (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 6 && text.size() != 8) return std::nullopt;
    if (text.find_first_not_of(Digits) != std::string_view::npos) return std::nullopt;

    const auto value = [&](char digit) { return static_cast<int>(Digits.find(digit) % 16); };
    const std::size_t width = text.size() == 3 ? 1 : 2;
    std::array channels{0, 0, 0, 255};
    for (std::size_t index = 0; index * width < text.size(); ++index) {
        const std::string_view digits = text.substr(index * width, width);
        channels[index] = 16 * value(digits.front()) + value(digits.back());
    }
    return Color::Bytes(channels[0], channels[1], channels[2], channels[3]);
}

/// For colours written in the code: a malformed one throws, and as a constant it does not compile.
constexpr Color Hex(std::string_view text) {
    return TryHex(text).value();
}

/// Red, green and blue from 0 to 255, the alpha from 0 to 1.
constexpr Color Rgba(float r, float g, float b, float a) {
    return {r / 255, g / 255, b / 255, a};
}

} // namespace tendrio::game::Palette
