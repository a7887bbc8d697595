#include "framework/core/text/RichTextMarker.h"

#include <algorithm>
#include <stdexcept>

namespace tendrio::RichTextMarker {

ColorSurrogate::ColorSurrogate(std::string_view characters) {
    if (characters.size() != Size) throw std::logic_error(Format("Characters Span Must be of Size {0}", Size));
    std::ranges::copy(characters, _buffer.begin());
}

std::span<char> ColorSurrogate::ColorToHex(Color color, std::span<char> characters) {
    constexpr std::string_view Digits = "0123456789ABCDEF";
    if (characters.size() < Size) throw std::logic_error("Characters Buffer Too Small");
    auto next = characters.begin();
    *next++ = '#';
    for (const float channel : {color.r, color.g, color.b, color.a}) {
        const int byte = std::isfinite(channel) ? Clamp(RoundToInt(channel * 255), 0, 255) : 0;
        *next++ = Digits[byte / 16];
        *next++ = Digits[byte % 16];
    }
    return characters.first(Size);
}

std::string Explicit::Bold(const FormatArgument& target) {
    return Format("<b>{0}</b>", target);
}
std::string Explicit::Italic(const FormatArgument& target) {
    return Format("<i>{0}</i>", target);
}
std::string Explicit::Size(const FormatArgument& target, int value) {
    return Format("<size={0}>{1}</size>", value, target);
}

std::string Explicit::Colorize(const FormatArgument& target, const ColorSurrogate& color) {
    return Format("<color={0}>{1}</color>", color.ToString(), target);
}

std::string Explicit::Style(const FormatArgument& target, bool bold, bool italic, std::optional<int> size,
                            std::optional<ColorSurrogate> color) {
    std::string text = FormatValue(target);
    if (bold) text = Bold(text);
    if (italic) text = Italic(text);
    if (size) text = Size(text, *size);
    if (color) text = Colorize(text, *color);
    return text;
}

Builder::BoldBlock Builder::Bold(std::string& text) {
    BeginBold(text);
    return BoldBlock(text);
}

Builder::ItalicBlock Builder::Italic(std::string& text) {
    BeginItalic(text);
    return ItalicBlock(text);
}

Builder::SizeBlock Builder::Size(std::string& text, std::string_view size) {
    BeginSize(text, size);
    return SizeBlock(text);
}

Builder::ColorBlock Builder::Color(std::string& text, const ColorSurrogate& color) {
    BeginColor(text, color);
    return ColorBlock(text);
}

} // namespace tendrio::RichTextMarker
