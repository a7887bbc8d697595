#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text/GlyphField.h"

struct FT_FaceRec_;
struct hb_font_t;

namespace tendrio {

using GlyphId = std::uint32_t;

/// One cut of a typeface. Measures are in ems, so they hold at every size. Fonts are opened once and live as long as
/// the process, so a plain `Font*` is always safe to keep. Main thread only.
class Font {
public:
    /// The font at a resource path such as "Fonts/NewFont/NunitoSans-Bold SDF"; none when there is no such font.
    static Font* Load(std::string_view resourcePath);
    /// What a label draws with until it is given a font. Throws when the content is missing.
    static Font& Default();

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return _name; }
    /// The cut that bold text uses: a heavier one of the family, or this one.
    Font& BoldCut() { return *_boldCut; }

    /// The fonts that draw, in order, the characters that this one lacks. Labels follow a change by themselves.
    const std::vector<Font*>& Fallbacks() const { return _fallbacks; }
    void SetFallbacks(std::vector<Font*> fallbacks);
    /// Counts the changes to any font's fallbacks.
    static unsigned FallbackGeneration();

    /// This font or the first fallback that has the character; none when nobody has it.
    Font* Provider(char32_t character);
    /// 0 for a character that this font lacks.
    GlyphId GlyphOf(char32_t character) { return Metrics(character).glyph; }
    float Advance(char32_t character) { return Metrics(character).advance; }
    /// What to add to the advance of `left` when `right` follows it.
    float Kerning(char32_t left, char32_t right);
    float CapHeight() const { return _capHeight; }

    /// The glyph's outline at `pixelsPerEm`, cut into short straight edges.
    std::vector<OutlineEdge> Outline(GlyphId glyph, float pixelsPerEm);

    /// For the shaper. The face is sized so that its positions come in units of 1 / `FaceUnitsPerEm`.
    FT_FaceRec_* Face() { return _face.get(); }
    static constexpr float FaceUnitsPerEm = 1024 * 64;

private:
    struct CharacterMetrics {
        GlyphId glyph;
        float advance;
    };

    Font(std::string name, std::shared_ptr<FT_FaceRec_> face);
    const CharacterMetrics& Metrics(char32_t character);

    std::string _name;
    std::shared_ptr<FT_FaceRec_> _face;
    std::shared_ptr<hb_font_t> _pairShaper;
    float _capHeight = 0;
    Font* _boldCut = this;
    std::vector<Font*> _fallbacks;
    std::unordered_map<char32_t, CharacterMetrics> _metrics;
    std::unordered_map<std::uint64_t, float> _kerning;
};

} // namespace tendrio
