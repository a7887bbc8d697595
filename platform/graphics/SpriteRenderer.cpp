/*
 * Works out the rectangle that a sprite covers around its pivot and hands it to the drawing
 * function of the chosen mode. The bounds come from the same rectangle, so they match what is
 * drawn.
 */
#include "platform/graphics/SpriteRenderer.h"

#include "platform/graphics/SpriteShapes.h"
#include "platform/scene/Transform.h"

namespace tendrio {

Vector2 SpriteRenderer::Size() const {
    // A size set in Simple mode is kept, and takes effect once the mode changes.
    if (_size && _drawMode != SpriteDrawMode::Simple) return *_size;
    return _sprite ? _sprite->Size() : Vector2{};
}

Bounds SpriteRenderer::WorldBounds() const {
    const Rect rect = _sprite ? _sprite->RectAroundPivot(Size()) : Rect{};
    return GetTransform().TransformBounds({rect.Center(), rect.Size() / 2});
}

void SpriteRenderer::Draw(DrawList& list) const {
    if (!_sprite) return;
    const Rect rect = _sprite->RectAroundPivot(Size());
    // At 100 pixels per unit, one pixel measures 0.01 units.
    const float pixelSize = 1 / _sprite->PixelsPerUnit();
    switch (_drawMode) {
        case SpriteDrawMode::Simple: return DrawStretched(list, *_sprite, rect, _color, Blend());
        case SpriteDrawMode::Sliced: return DrawSliced(list, *_sprite, rect, pixelSize, _color, Blend());
        case SpriteDrawMode::Tiled: return DrawTiled(list, *_sprite, rect, pixelSize, _color, Blend());
    }
}

} // namespace tendrio
