#pragma once

#include <cstdint>

namespace tendrio {

class Font;

enum class FontStyle : std::uint8_t { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

constexpr FontStyle operator|(FontStyle a, FontStyle b) {
    return static_cast<FontStyle>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(FontStyle style, FontStyle flag) {
    return (style | flag) == style;
}
constexpr FontStyle Without(FontStyle style, FontStyle flag) {
    return static_cast<FontStyle>(static_cast<unsigned>(style) & ~static_cast<unsigned>(flag));
}

/// Where the text sits in its box. The middle row centres the capitals, which is what the eye takes for centred.
enum class TextAlignment : std::uint8_t {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

enum class TextOverflow : std::uint8_t { Overflow, Ellipsis };

struct AutoSize {
    bool enabled = false;
    float min = 0;
    float max = 0;

    bool operator==(const AutoSize&) const = default;
};

/// Everything but the text and its box that decides a layout. Lengths are in the units of the box.
struct TextStyle {
    /// None means `Font::Default()`.
    Font* font = nullptr;
    float size = 36;
    FontStyle style = FontStyle::Normal;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wordWrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    /// The largest size of this range at which the text fits takes the place of `size`.
    AutoSize autoSize{};
    /// Added between characters and between lines; both shrink along with auto-sized text.
    float characterSpacing = 0;
    float lineSpacing = 0;
    /// Whether <b>, <i>, <size>, <color> and <mark> are obeyed. Never set it for text that a player chose.
    bool richText = false;

    Font& MainFont() const;
    bool operator==(const TextStyle&) const = default;
};

} // namespace tendrio
