/*
 * Opens typefaces with FreeType and answers questions about their characters, pairs and outlines
 * in sizes independent of the drawing size. Load keeps one Font per resource path and links it to
 * its bold cut and fallbacks, which it loads the same way. Metrics and kerning are computed on
 * first use and then cached in the font. Outlines are not cached: FreeType's curves pass through
 * Flattener, which turns them into the short edges that a GlyphField is made from. The caches and
 * the fallback counter have no locks.
 */
#include "platform/text/Font.h"

#include <ft2build.h>

#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include <array>
#include <stdexcept>

#include <hb-ft.h>

namespace tendrio {
namespace {

constexpr std::string_view Regular = "Fonts/NewFont/NunitoSans-Regular SDF";
constexpr std::string_view SemiBold = "Fonts/NewFont/NunitoSans-SemiBold SDF";
constexpr std::string_view Bold = "Fonts/NewFont/NunitoSans-Bold SDF";
constexpr std::string_view ExtraBold = "Fonts/NewFont/NunitoSans-ExtraBold SDF";
constexpr std::string_view Display = "Fonts/TendrioFont/Cinzel-VariableFont_wght SDF";
constexpr std::string_view DisplayBold = "Fonts/TendrioFont/cinzel.bold SDF";

// A font that is missing on the left, such as ExtraBold, stays its own bold cut.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> BoldCuts{
    {{Regular, Bold}, {SemiBold, ExtraBold}, {Bold, ExtraBold}, {Display, DisplayBold}}};
// Order matters, as Provider takes the first that has the character. Load leaves a font out of its
// own list.
constexpr std::array<std::string_view, 3> StandardFallbacks{Bold, "Fonts/Fallback/DejaVuSans",
                                                            "Fonts/Fallback/Symbola"};

unsigned fallbackGeneration = 0;

bool IsDigit(char32_t character) {
    return character >= U'0' && character <= U'9';
}

/// Null when the file is missing or no font. A face keeps the library alive.
std::shared_ptr<FT_FaceRec_> OpenFace(const std::filesystem::path& file) {
    // If starting the library throws, the static stays uninitialised and the next call tries
    // again.
    static const auto library = [] {
        FT_Library opened = nullptr;
        if (FT_Init_FreeType(&opened) != 0) throw std::runtime_error("FreeType could not start");
        return std::shared_ptr<FT_LibraryRec_>(opened, FT_Done_FreeType);
    }();
    FT_Face face = nullptr;
    if (FT_New_Face(library.get(), file.c_str(), 0, &face) != 0) return nullptr;
    // The size is in 64ths of a point and a resolution of 0 means 72 dpi, where a point is a
    // pixel. So 65536 gives 1024 pixels per em, and with positions in 64ths of a pixel an em
    // measures 65536 units again.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(Font::FaceUnitsPerEm), 0, 0);
    return {face, [owner = library](FT_Face opened) { FT_Done_Face(opened); }};
}

/// In ems. The fonts keep their kerning in tables that only a shaper reads, and raqm parses those anew for each call.
float ShapeKerning(hb_font_t* font, char32_t left, char32_t right) {
    // Shapes the two characters together and compares the first glyph's advance with its advance
    // alone. If 'A' takes 40000 units before 'V' but 44096 by itself, the result is -4096 / 65536
    // = -0.0625 em.
    const std::array<std::uint32_t, 2> pair{left, right};
    const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_add_utf32(buffer.get(), pair.data(), pair.size(), 0, pair.size());
    // Shaping needs a direction and a script, which are inferred here from the two characters.
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(font, buffer.get(), nullptr, 0);
    // A ligature, for one, leaves a single glyph, and then there is no pair to measure.
    if (hb_buffer_get_length(buffer.get()) != pair.size()) return 0;

    const hb_position_t kerned = hb_buffer_get_glyph_positions(buffer.get(), nullptr)->x_advance;
    const hb_position_t alone =
        hb_font_get_glyph_h_advance(font, hb_buffer_get_glyph_infos(buffer.get(), nullptr)->codepoint);
    return static_cast<float>(kerned - alone) / Font::FaceUnitsPerEm;
}

/// Cuts the lines and curves of an outline into the short edges that a `GlyphField` wants.
class Flattener {
public:
    // FreeType walks the outline and calls these steps with the flattener as `self`; a non-zero
    // result would stop the walk. It closes each contour with a line back to its start, which the
    // inside test of GlyphField relies on.
    static std::vector<OutlineEdge> Flatten(FT_Outline& outline, float pixelsPerUnit) {
        using Point = const FT_Vector*;
        static constexpr FT_Outline_Funcs Steps{
            .move_to = [](Point to, void* self) { return Of(self).MoveTo(to); },
            .line_to = [](Point to, void* self) { return Of(self).CurveThrough({to}); },
            .conic_to = [](Point control, Point to, void* self) { return Of(self).CurveThrough({control, to}); },
            .cubic_to = [](Point a, Point b, Point to, void* self) { return Of(self).CurveThrough({a, b, to}); },
            .shift = 0,
            .delta = 0};
        Flattener flattener;
        flattener._scale = pixelsPerUnit;
        FT_Outline_Decompose(&outline, &Steps, &flattener);
        return std::move(flattener._edges);
    }

private:
    // In pixels. GlyphField searches just a small window around an edge's middle, so long edges
    // would leave pixels with too great a distance.
    static constexpr float EdgeLength = 1.5f;
    using Controls = std::array<Vector2, 4>;

    static Flattener& Of(void* self) { return *static_cast<Flattener*>(self); }

    // De Casteljau's scheme: neighbouring points are blended until one is left. For a conic with
    // the coordinates 0, 8, 8 at t = 0.5, the first round gives 4, 8 and the second 6. The points
    // come by value because they are overwritten.
    static Vector2 PointOn(Controls points, std::size_t degree, float t) {
        for (; degree > 0; --degree) {
            for (std::size_t i = 0; i < degree; ++i) points[i] += (points[i + 1] - points[i]) * t;
        }
        return points[0];
    }

    Vector2 InPixels(const FT_Vector* point) const {
        return Vector2{static_cast<float>(point->x), static_cast<float>(point->y)} * _scale;
    }

    int MoveTo(const FT_Vector* point) {
        _pen = InPixels(point);
        return 0;
    }

    // Treats a line, a conic and a cubic alike, as curves of degree 1, 2 and 3 that start at the
    // pen.
    int CurveThrough(std::initializer_list<const FT_Vector*> further) {
        Controls points{_pen};
        std::size_t degree = 0;
        float length = 0;
        for (const FT_Vector* point : further) {
            points[++degree] = InPixels(point);
            length += (points[degree] - points[degree - 1]).Magnitude();
        }
        // The control polygon is at least as long as the curve, so its length errs towards more
        // pieces. A line of 4 pixels gives 4 / 1.5, rounded up to 3. A length of zero gives none,
        // and the pen stays.
        const int pieces = CeilToInt(length / EdgeLength);
        for (int i = 1; i <= pieces; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(pieces);
            // The last piece ends on the exact point, so that rounding cannot open a gap in the
            // contour.
            const Vector2 next = i == pieces ? points[degree] : PointOn(points, degree, t);
            // An edge without length would make GlyphField divide by zero.
            if (next != _pen) _edges.push_back({_pen, next});
            _pen = next;
        }
        return 0;
    }

    float _scale = 1;
    Vector2 _pen;
    std::vector<OutlineEdge> _edges;
};

} // namespace

Font* Font::Load(std::string_view resourcePath) {
    static StringMap<std::unique_ptr<Font>> opened;
    // Only fonts that opened are found here; a path that failed is tried again on the next call.
    if (const auto known = opened.find(resourcePath); known != opened.end()) return known->second.get();

    const std::string name(resourcePath);
    auto face = OpenFace(ContentPath(name + ".ttf"));
    if (!face) return nullptr;
    // The font has to be registered before the loads below, which can come back to it: Bold loads
    // ExtraBold, whose fallbacks include Bold. Unregistered, the two would load each other without
    // end.
    Font* font = (opened[name] = std::unique_ptr<Font>(new Font(name, std::move(face)))).get();

    for (const auto& [cut, boldCut] : BoldCuts) {
        if (Font* bold = cut == name ? Load(boldCut) : nullptr) font->_boldCut = bold;
    }
    for (const std::string_view path : StandardFallbacks) {
        if (Font* fallback = Load(path); fallback && fallback != font) font->_fallbacks.push_back(fallback);
    }
    return font;
}

Font& Font::Default() {
    static Font* const font = Load(SemiBold);
    if (!font) throw std::runtime_error("The font is missing: " + ContentPath(SemiBold).string() + ".ttf");
    return *font;
}

Font::Font(std::string name, std::shared_ptr<FT_FaceRec_> face) : _name(std::move(name)), _face(std::move(face)) {
    // The shaper takes its scale from the face as it is now, so the face must already have the
    // size that OpenFace sets. It holds its own reference to the face.
    _pairShaper.reset(hb_ft_font_create_referenced(Face()), hb_font_destroy);
    // An H stands on the baseline, so the height of its top is that of the capitals: 700 units of
    // 1000 make 0.7 em. If it cannot be loaded, the height stays 0.
    if (FT_Load_Char(Face(), U'H', FT_LOAD_NO_SCALE) == 0) {
        _capHeight = static_cast<float>(_face->glyph->metrics.horiBearingY) / _face->units_per_EM;
    }
}

void Font::SetFallbacks(std::vector<Font*> fallbacks) {
    _fallbacks = std::move(fallbacks);
    // One counter serves all fonts, so a change to one of them shows to whoever compares numbers,
    // whichever font they use.
    ++fallbackGeneration;
}

unsigned Font::FallbackGeneration() {
    return fallbackGeneration;
}

// Fallbacks are asked for their own glyphs, not for their fallbacks, so fonts that list each other
// cause no loop.
Font* Font::Provider(char32_t character) {
    // The display face draws its 1 as a capital I, so that rank 11 would read as a Roman two.
    if (IsDigit(character) && (_name == Display || _name == DisplayBold)) return Load(Bold);
    if (GlyphOf(character) != 0) return this;
    for (Font* fallback : _fallbacks) {
        if (fallback->GlyphOf(character) != 0) return fallback;
    }
    return nullptr;
}

const Font::CharacterMetrics& Font::Metrics(char32_t character) {
    if (const auto known = _metrics.find(character); known != _metrics.end()) return known->second;
    const GlyphId glyph = FT_Get_Char_Index(Face(), character);
    FT_Fixed advance = 0;
    FT_Get_Advance(Face(), glyph, FT_LOAD_NO_SCALE, &advance);
    // Lacking characters are cached too, with glyph 0. The reference outlives later insertions,
    // since an unordered_map does not move its elements.
    return _metrics[character] = {glyph, static_cast<float>(advance) / _face->units_per_EM};
}

float Font::Kerning(char32_t left, char32_t right) {
    // Digits keep their places, so that a running number does not tremble.
    if (IsDigit(left) && IsDigit(right)) return 0;

    // The left character fills the upper half, so that "AV" and "VA" are kept apart.
    const std::uint64_t pair = std::uint64_t{left} << 32 | right;
    if (const auto known = _kerning.find(pair); known != _kerning.end()) return known->second;
    return _kerning[pair] = ShapeKerning(_pairShaper.get(), left, right);
}

std::vector<OutlineEdge> Font::Outline(GlyphId glyph, float pixelsPerEm) {
    if (FT_Load_Glyph(Face(), glyph, FT_LOAD_NO_SCALE) != 0) return {};
    // Unscaled outlines come in the face's design units. At 56 pixels per em and 1000 units per em
    // the factor is 0.056, so a stem 500 units tall becomes 28 pixels.
    return Flattener::Flatten(_face->glyph->outline, pixelsPerEm / _face->units_per_EM);
}

} // namespace tendrio
