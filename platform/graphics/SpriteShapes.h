#pragma once

#include "platform/graphics/DrawList.h"
#include "platform/graphics/Sprite.h"

/// The three ways to fill a rectangle with a sprite, for the world and the UI alike. `rect` is in the space of the
/// list's current transform, and one pixel of the sprite measures `pixelSize` there. Borders that do not fit shrink.
namespace tendrio {

void DrawStretched(DrawList& list, const Sprite& sprite, const Rect& rect, Color color,
                   BlendMode blend = BlendMode::Alpha);

/// The corners keep their size; the edges and the middle stretch.
void DrawSliced(DrawList& list, const Sprite& sprite, const Rect& rect, float pixelSize, Color color,
                BlendMode blend = BlendMode::Alpha);

/// The corners keep their size; the edges and the middle repeat, from the lower left.
void DrawTiled(DrawList& list, const Sprite& sprite, const Rect& rect, float pixelSize, Color color,
               BlendMode blend = BlendMode::Alpha);

} // namespace tendrio
