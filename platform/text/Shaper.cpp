/*
 * Turns one line of styled characters into glyphs with advances and offsets in ems. ShapeLine
 * hands the line to Raqm when some character needs it; otherwise, or when Raqm refuses, each
 * character is mapped to a glyph on its own, with pair kerning. Both paths skip invisible
 * characters and record the index of the source character, so a caller can go back from glyph to
 * character. The character tests at the end read utf8proc's properties.
 */
#include "platform/text/Shaper.h"

#include <algorithm>
#include <memory>

#include <raqm.h>
#include <utf8proc.h>

namespace tendrio {
namespace {

const utf8proc_property_t& PropertiesOf(char32_t character) {
    return *utf8proc_get_property(static_cast<utf8proc_int32_t>(character));
}

bool NeedsFullShaping(const StyledCharacter& character) {
    // Nothing below U+0300 is right-to-left or combining, so Latin text leaves without a property
    // lookup.
    constexpr char32_t FirstCombiningMark = 0x300;
    if (character.code < FirstCombiningMark) return false;
    return IsRightToLeft(character.code) || IsCombining(character.code);
}

void ShapeSimply(std::span<const StyledCharacter> line, std::vector<ShapedGlyph>& glyphs) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto& [code, font, look] = line[i];
        if (IsInvisible(code)) continue;
        // A kerning pair needs both glyphs from one font. It goes into the left character's
        // advance: 0.6 with kerning -0.05 at scale 0.5 gives 0.275.
        const bool kerned = i + 1 < line.size() && line[i + 1].font == font;
        const float advance = font->Advance(code) + (kerned ? font->Kerning(code, line[i + 1].code) : 0);
        glyphs.push_back({font->GlyphOf(code), i, advance * look.scale, {}});
    }
}

/// False when the shaper refuses the line.
bool ShapeFully(std::span<const StyledCharacter> line, std::vector<ShapedGlyph>& glyphs) {
    std::vector<std::uint32_t> codes(line.size());
    std::ranges::transform(line, codes.begin(), &StyledCharacter::code);

    const std::unique_ptr<raqm_t, decltype(&raqm_destroy)> shaper(raqm_create(), raqm_destroy);
    if (!raqm_set_text(shaper.get(), codes.data(), codes.size())) return false;
    for (std::size_t i = 0; i < line.size(); ++i)
        raqm_set_freetype_face_range(shaper.get(), line[i].font->Face(), i, 1);
    // Hinting would fit the advances to one pixel size, while these are scaled to whatever size
    // the text gets.
    raqm_set_freetype_load_flags(shaper.get(), FT_LOAD_NO_HINTING);
    if (!raqm_layout(shaper.get())) return false;

    std::size_t count = 0;
    const raqm_glyph_t* shaped = raqm_get_glyphs(shaper.get(), &count);
    for (const raqm_glyph_t& glyph : std::span(shaped, count)) {
        // The text went in as UTF-32, so a cluster is directly an index into the line.
        const StyledCharacter& character = line[glyph.cluster];
        if (IsInvisible(character.code)) continue;
        const auto inEms = [&](int units) {
            return static_cast<float>(units) / Font::FaceUnitsPerEm * character.look.scale;
        };
        glyphs.push_back(
            {glyph.index, glyph.cluster, inEms(glyph.x_advance), {inEms(glyph.x_offset), inEms(glyph.y_offset)}});
    }
    return true;
}

} // namespace

void ShapeLine(std::span<const StyledCharacter> line, std::vector<ShapedGlyph>& glyphs) {
    glyphs.clear();
    // ShapeFully adds nothing before its last refusal, so the simple path still starts from an
    // empty list.
    if (std::ranges::any_of(line, NeedsFullShaping) && ShapeFully(line, glyphs)) return;
    ShapeSimply(line, glyphs);
}

bool IsRightToLeft(char32_t character) {
    const auto direction = PropertiesOf(character).bidi_class;
    return direction == UTF8PROC_BIDI_CLASS_R || direction == UTF8PROC_BIDI_CLASS_AL;
}

bool IsCombining(char32_t character) {
    const auto category = PropertiesOf(character).category;
    return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_MC;
}

bool IsControl(char32_t character) {
    return PropertiesOf(character).category == UTF8PROC_CATEGORY_CC;
}

bool IsInvisible(char32_t character) {
    return IsControl(character) || PropertiesOf(character).ignorable;
}

} // namespace tendrio
