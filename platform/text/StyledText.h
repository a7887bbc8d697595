#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/Color.h"
#include "platform/text/TextStyle.h"

namespace tendrio {

/// What markup can change from one character to the next.
struct CharacterLook {
    FontStyle style = FontStyle::Normal;
    /// Relative to the size of the whole text.
    float scale = 1;
    std::optional<Color> color;
    /// The colour of the plate behind the character.
    std::optional<Color> mark;
};

struct StyledCharacter {
    char32_t code;
    /// The font that draws it, with bold and fallbacks resolved.
    Font* font;
    CharacterLook look;
};

/// Replaces `characters` by those of the UTF-8 text; bytes that are not UTF-8 become U+FFFD.
///
/// With `style.richText` these tags are obeyed and nest: <b>, <i>, <color=#rrggbb[aa]>, <mark=#rrggbb[aa]> and
/// <size=40>, <size=+4>, <size=-4> or <size=120%>. Anything else between angle brackets is ordinary text.
void ReadStyledText(std::string_view text, const TextStyle& style, std::vector<StyledCharacter>& characters);

} // namespace tendrio
