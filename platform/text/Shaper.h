#pragma once

#include <span>
#include <vector>

#include "platform/text/Font.h"
#include "platform/text/StyledText.h"

namespace tendrio {

/// Measures are in ems of the whole text, with the character's own scale applied.
struct ShapedGlyph {
    GlyphId glyph;
    /// The index of the character that it stands for (the first, where several join).
    std::size_t character;
    float advance;
    Vector2 offset;
};

/// Replaces `glyphs` by those of one line, from left to right. Right-to-left and joining scripts and combining marks
/// are shaped in full; other text, such as a score that changes every frame, takes a path that allocates nothing.
void ShapeLine(std::span<const StyledCharacter> line, std::vector<ShapedGlyph>& glyphs);

bool IsRightToLeft(char32_t character);
/// An accent or a vowel sign, which sits on the character before it.
bool IsCombining(char32_t character);
bool IsControl(char32_t character);
/// Controls, joiners and their kin, which take no room and draw nothing.
bool IsInvisible(char32_t character);

} // namespace tendrio
