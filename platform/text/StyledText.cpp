/*
 * Reads UTF-8 text into characters that each carry a code, a font and a look. ReadStyledText walks
 * the text from the front: with rich text on, Markup first tries to take a tag, and whatever it
 * refuses is read as an ordinary character. Markup keeps one stack of open values for each kind of
 * tag, so kinds may overlap without closing in order, and the look is worked out again after each
 * tag obeyed.
 */
#include "platform/text/StyledText.h"

#include <algorithm>
#include <array>
#include <charconv>

#include <utf8proc.h>

#include "platform/base/Strings.h"
#include "platform/text/Font.h"

namespace tendrio {
namespace {

std::optional<Color> ParseColor(std::string_view text) {
    constexpr std::size_t WithoutAlpha = 7, WithAlpha = 9;
    if (!text.starts_with('#') || (text.size() != WithoutAlpha && text.size() != WithAlpha)) return std::nullopt;
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    // The number must reach the end of the text, or "#12345g" would pass as a shorter value.
    if (std::from_chars(text.data() + 1, end, value, 16).ptr != end) return std::nullopt;
    // With eight digits the lowest byte is alpha: "#ff000080" gives red at 128 / 255, about 0.5.
    return text.size() == WithAlpha ? Color::Rgb(value >> 8, static_cast<float>(value & 0xFF) / 255)
                                    : Color::Rgb(value);
}

std::optional<float> ParseScale(std::string_view text, float fontSize) {
    constexpr float Smallest = 0.05f, Largest = 20;
    const bool percent = text.ends_with('%');
    const auto number = ParseFloat(text.substr(0, text.size() - (percent ? 1 : 0)));
    // A base size of zero or less refuses percentages too, though they don't divide by it.
    if (!number || fontSize <= 0) return std::nullopt;
    const bool relative = text.starts_with('+') || text.starts_with('-');
    // With a base size of 40, "20" gives 0.5, "-4" gives -0.1 + 1 = 0.9 and "120%" gives 1.2. The
    // clamp keeps a scale above zero.
    return Clamp(*number / (percent ? 100 : fontSize) + (relative ? 1.f : 0.f), Smallest, Largest);
}

/// The values of the open tags of one kind. Nesting deeper than anyone writes by hand is refused.
template <class T>
class OpenTags {
public:
    // False for a value that didn't parse and for a ninth open tag; the tag then stays in the text
    // as written.
    bool Open(std::optional<T> value) {
        if (!value || _count == _values.size()) return false;
        _values[_count++] = *value;
        return true;
    }
    // True even with nothing open, so a stray closing tag is swallowed rather than shown.
    bool Close() {
        if (_count > 0) --_count;
        return true;
    }
    std::optional<T> Innermost() const { return _count > 0 ? std::optional(_values[_count - 1]) : std::nullopt; }

private:
    std::array<T, 8> _values{};
    std::size_t _count = 0;
};

class Markup {
public:
    explicit Markup(const TextStyle& style) : _style(style) {}

    /// Obeys the tag at the start of `text` and gives its length; 0 when there is none.
    std::size_t Consume(std::string_view text) {
        const std::size_t end = text.starts_with('<') ? text.find('>') : std::string_view::npos;
        // For "<b>x" the bracket is found at 2, Obey sees "b" and the length is 3.
        return end != std::string_view::npos && Obey(text.substr(1, end - 1)) ? end + 1 : 0;
    }

    CharacterLook Look() const {
        // Bold and italic add to the base style, but sizes don't multiply: the innermost one
        // replaces those around it.
        return {_style.style | _bold.Innermost().value_or(FontStyle::Normal) |
                    _italic.Innermost().value_or(FontStyle::Normal),
                _scale.Innermost().value_or(1), _color.Innermost(), _mark.Innermost()};
    }

private:
    bool Obey(std::string_view tag) {
        const bool closes = tag.starts_with('/');
        if (closes) tag.remove_prefix(1);
        const std::string_view name = tag.substr(0, tag.find('='));
        // The start is capped because a tag without '=' has its name reach the end, and substr
        // throws beyond that.
        const std::string_view value = tag.substr(std::min(tag.size(), name.size() + 1));
        if (name == "b") return closes ? _bold.Close() : _bold.Open(FontStyle::Bold);
        if (name == "i") return closes ? _italic.Close() : _italic.Open(FontStyle::Italic);
        if (name == "size") return closes ? _scale.Close() : _scale.Open(ParseScale(value, _style.size));
        if (name == "color") return closes ? _color.Close() : _color.Open(ParseColor(value));
        if (name == "mark") return closes ? _mark.Close() : _mark.Open(ParseColor(value));
        return false;
    }

    // Held by reference, so the style must outlive the Markup.
    const TextStyle& _style;
    OpenTags<FontStyle> _bold;
    OpenTags<FontStyle> _italic;
    OpenTags<float> _scale;
    OpenTags<Color> _color;
    OpenTags<Color> _mark;
};

char32_t TakeCharacter(std::string_view& text) {
    utf8proc_int32_t code = 0;
    const auto length =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text), &code);
    // A malformed sequence costs one byte, so the loop moves on and can pick up at the next valid
    // character. The text must not be empty here.
    text.remove_prefix(length > 0 ? static_cast<std::size_t>(length) : 1);
    return length > 0 ? static_cast<char32_t>(code) : U'\uFFFD';
}

} // namespace

Font& TextStyle::MainFont() const {
    return font ? *font : Font::Default();
}

void ReadStyledText(std::string_view text, const TextStyle& style, std::vector<StyledCharacter>& characters) {
    characters.clear();
    Markup markup(style);
    CharacterLook look = markup.Look();
    while (!text.empty()) {
        if (const std::size_t tagLength = style.richText ? markup.Consume(text) : 0) {
            text.remove_prefix(tagLength);
            look = markup.Look();
            continue;
        }
        const char32_t code = TakeCharacter(text);
        // Bold is settled here by the choice of font; italic stays in the look for whoever places
        // the glyph.
        Font& wanted = HasFlag(look.style, FontStyle::Bold) ? style.MainFont().BoldCut() : style.MainFont();
        Font* provider = wanted.Provider(code);
        // Without a provider the wanted font stands in, so the pointer is not null and shaping can
        // go on.
        characters.push_back({code, provider ? provider : &wanted, look});
    }
}

} // namespace tendrio
