#pragma once

#include "platform/graphics/DrawList.h"
#include "platform/text/TextLayout.h"

namespace tendrio {

enum class GlyphEdge {
    Sharp,
    /// Wider and blurred, to draw under the sharp glyph as its glow or its shadow.
    Soft,
};

/// Draws one glyph of a layout whose box has its top-left corner at `corner`, in the list's current transform.
void DrawGlyph(DrawList& list, const PlacedGlyph& glyph, Vector2 corner, Color color,
               GlyphEdge edge = GlyphEdge::Sharp);

} // namespace tendrio
