#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/Vector.h"

namespace tendrio {

/// A straight piece of a closed outline, in pixels with y up.
struct OutlineEdge {
    Vector2 from;
    Vector2 to;
};

/// A shape as a picture that stays sharp at any scale: each pixel holds its distance to the outline, 128 on it, 255 a
/// whole spread inside and 0 a whole spread outside. Rows run from the bottom.
struct GlyphField {
    int left = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    /// Contours may overlap (non-zero winding). Edges should be a pixel or two long, so that each one is either on
    /// the shape's boundary or buried in it. No edges give an empty field.
    static GlyphField Of(std::span<const OutlineEdge> edges, int spread);
};

} // namespace tendrio
