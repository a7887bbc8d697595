/*
 * Draws a single quad through the painter, which shades the colour.
 */
#include "platform/ui/RawImage.h"

#include "platform/ui/Painter.h"

namespace tendrio {

void RawImage::Draw(Painter& painter, const Rect& rect) {
    painter.AddQuad({.texture = _texture.get()}, rect, _uv, GetColor());
}

} // namespace tendrio
