#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/Color.h"
#include "platform/base/Format.h"

/// Wraps text in the tags of a label that reads markup. Nothing is escaped.
namespace tendrio::RichTextMarker {

/// A colour as the nine characters of its tag, "#RRGGBBAA".
class ColorSurrogate {
public:
    static constexpr std::size_t Size = 9;

    ColorSurrogate(Color color) { ColorToHex(color, _buffer); }
    /// Any nine characters; another count throws std::logic_error.
    ColorSurrogate(std::string_view characters);
    ColorSurrogate(const char* characters) : ColorSurrogate(std::string_view(characters)) {}

    /// Writes the first nine characters and gives those; throws std::logic_error when there are fewer.
    static std::span<char> ColorToHex(Color color, std::span<char> characters);

    std::span<char> Span() { return _buffer; }
    std::string ToString() const { return {_buffer.begin(), _buffer.end()}; }

private:
    std::array<char, Size> _buffer;
};

namespace Explicit {

std::string Bold(const FormatArgument& target);
std::string Italic(const FormatArgument& target);
std::string Size(const FormatArgument& target, int value);
std::string Colorize(const FormatArgument& target, const ColorSurrogate& color);
/// Bold is innermost and the colour outermost.
std::string Style(const FormatArgument& target, bool bold, bool italic, std::optional<int> size = {},
                  std::optional<ColorSurrogate> color = {});

} // namespace Explicit

/// Appends to the caller's text, by paired calls or by a block that closes its tag at the end of its scope.
namespace Builder {

inline void BeginBold(std::string& text) {
    text += "<b>";
}
inline void EndBold(std::string& text) {
    text += "</b>";
}
inline void BeginItalic(std::string& text) {
    text += "<i>";
}
inline void EndItalic(std::string& text) {
    text += "</i>";
}
inline void BeginSize(std::string& text, std::string_view size) {
    text.append("<size=").append(size).append(">");
}
inline void EndSize(std::string& text) {
    text += "</size>";
}
inline void BeginColor(std::string& text, const ColorSurrogate& color) {
    text.append("<color=").append(color.ToString()).append(">");
}
inline void EndColor(std::string& text) {
    text += "</color>";
}

template <void (*End)(std::string&)>
class [[nodiscard]] Block {
public:
    explicit Block(std::string& text) : _text(text) {}
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    ~Block() { End(_text); }

private:
    std::string& _text;
};
using BoldBlock = Block<EndBold>;
using ItalicBlock = Block<EndItalic>;
using SizeBlock = Block<EndSize>;
using ColorBlock = Block<EndColor>;

BoldBlock Bold(std::string& text);
ItalicBlock Italic(std::string& text);
SizeBlock Size(std::string& text, std::string_view size);
ColorBlock Color(std::string& text, const ColorSurrogate& color);

} // namespace Builder
} // namespace tendrio::RichTextMarker
