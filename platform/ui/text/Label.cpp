/*
 * Lays a text out on demand and draws it. What is shown, the preferred width and the preferred
 * height each have a cached layout of their own, so measuring leaves the drawn layout in place. A
 * cache compares style, box and font fallback generation on each request, but not the text, so a
 * change of text has to invalidate all three. Drawing puts the marks lowest, then the glow, then
 * the letters.
 */
#include "platform/ui/text/Label.h"

#include <array>
#include <cmath>
#include <numbers>

#include "platform/text/GlyphShapes.h"
#include "platform/ui/Painter.h"

namespace tendrio {
namespace {

/// A pill behind one line of text, a little taller than the line, with an edge that fades so that it looks smooth.
void DrawMark(DrawList& list, const Rect& line, Color color) {
    constexpr std::size_t CornersPerEnd = 13;
    constexpr float RadiusPerLineHeight = 0.8f, SolidShare = 0.94f;
    const float radius = RadiusPerLineHeight * line.height;
    const Vector2 middle{line.x + line.width / 2, line.y + line.height / 2};
    const float halfStraight = std::max(0.f, (line.width - line.height) / 2);

    std::array<Vertex, 2 * CornersPerEnd> face, edge;
    for (std::size_t index = 0; index < face.size(); ++index) {
        const float side = index < CornersPerEnd ? 1 : -1;
        const float angle = std::numbers::pi_v<float> * static_cast<float>(index % CornersPerEnd) / (CornersPerEnd - 1);
        const Vector2 centre = middle + Vector2{side * halfStraight, 0};
        // The right arc runs from +y to -y and the left one from -y back to +y, so the corners go
        // round in one direction and the outline does not cross itself.
        const Vector2 outward = Vector2{std::sin(angle), std::cos(angle)} * (side * radius);
        face[index] = {centre + outward * SolidShare, {}, color};
        edge[index] = {centre + outward, {}, color.WithAlpha(0)};
    }
    list.AddPolygon({}, face);
    for (std::size_t index = 0; index < face.size(); ++index) {
        const std::size_t next = (index + 1) % face.size();
        list.AddPolygon({}, std::array{face[index], edge[index], edge[next], face[next]});
    }
}

} // namespace

const TextLayout& Label::CachedLayout::Of(std::string_view text, const TextStyle& style, Vector2 box) {
    if (_valid && _style == style && _box == box && _fallbackGeneration == Font::FallbackGeneration()) return _layout;
    _layout.Arrange(text, style, box);
    _style = style;
    _box = box;
    _fallbackGeneration = Font::FallbackGeneration();
    _valid = true;
    return _layout;
}

void Label::SetText(std::string_view text) {
    if (text == _text) return;
    _text = text;
    for (CachedLayout* cached : {&_shown, &_forWidth, &_forHeight}) cached->Invalidate();
}

const TextLayout& Label::Layout() const {
    return _shown.Of(_text, _style, Rt().Size());
}

TextStyle Label::MeasuringStyle() const {
    TextStyle style = _style;
    // Measures at the largest size allowed; the size that auto-sizing chose depends on the rect
    // and would make the answer follow it.
    if (style.autoSize.enabled) style.size = style.autoSize.max;
    style.autoSize = {};
    style.overflow = TextOverflow::Overflow;
    return style;
}

float Label::PreferredWidth() const {
    TextStyle style = MeasuringStyle();
    style.wordWrap = false;
    return _forWidth.Of(_text, style, {}).Extent().x;
}

float Label::PreferredHeight() const {
    // Wrapping uses the present width, so the width has to be settled before the height is asked
    // for.
    return _text.empty() ? 0 : _forHeight.Of(_text, MeasuringStyle(), {Rt().Width(), 0}).Extent().y;
}

void Label::Draw(Painter& painter, const Rect& rect) {
    if (_text.empty()) return;
    const TextLayout& layout = _shown.Of(_text, _style, {rect.width, rect.height});
    const Vector2 corner{rect.x, rect.y + rect.height};
    const auto faded = [this](Color color) { return Color{color.r, color.g, color.b, color.a * GetColor().a}; };

    for (const auto& [area, color] : layout.Marks()) {
        DrawMark(painter.List(), {corner.x + area.x, corner.y + area.y, area.width, area.height},
                 painter.Shade(faded(color)));
    }
    if (_glow.a > 0) {
        // A pass of its own, so that the glow of one letter does not cover its neighbour.
        for (const PlacedGlyph& glyph : layout.Glyphs()) {
            DrawGlyph(painter.List(), glyph, corner, painter.Shade(faded(_glow)), GlyphEdge::Soft);
        }
    }
    for (const PlacedGlyph& glyph : layout.Glyphs()) {
        DrawGlyph(painter.List(), glyph, corner, painter.Shade(glyph.color ? faded(*glyph.color) : GetColor()));
    }
}

} // namespace tendrio
