/*
 * Draws a placed glyph as one textured quad from the shared atlas, which renders the glyph if it
 * is new. The quad is laid out in ems and scaled to the glyph's size, so one picture serves all
 * sizes; a glyph without ink adds nothing to the list.
 */
#include "platform/text/GlyphShapes.h"

#include "platform/text/GlyphAtlas.h"

namespace tendrio {
namespace {

constexpr float ItalicSlant = 0.2f;
// A field runs from a spread outside the outline to a spread inside it, 14 texels in all.
constexpr float Range = 2 * GlyphAtlas::Spread;
constexpr DistanceField SharpEdge{.range = Range};
constexpr DistanceField SoftEdge{.range = Range, .dilation = 0.5f, .softness = 10};

} // namespace

void DrawGlyph(DrawList& list, const PlacedGlyph& glyph, Vector2 corner, Color color, GlyphEdge edge) {
    const GlyphAtlas::Entry& entry = GlyphAtlas::Shared().Find(*glyph.font, glyph.glyph);
    if (!entry.page) return;

    // Italics are made by shearing: at size 20, a point 0.5 em above the baseline moves 20 * 0.2 *
    // 0.5 = 2 units along x, while the baseline stays put.
    const Affine2 fromEms{
        {glyph.size, 0}, {glyph.italic ? glyph.size * ItalicSlant : 0, glyph.size}, corner + glyph.origin};
    const auto vertex = [&](float u, float v) {
        return Vertex{fromEms.Point({entry.area.x + entry.area.width * u, entry.area.y + entry.area.height * v}),
                      {entry.uv.x + entry.uv.width * u, entry.uv.y + entry.uv.height * v},
                      color};
    };
    const Vertex corners[] = {vertex(0, 0), vertex(1, 0), vertex(1, 1), vertex(0, 1)};
    list.AddPolygon({.texture = entry.page, .distanceField = edge == GlyphEdge::Sharp ? SharpEdge : SoftEdge}, corners);
}

} // namespace tendrio
