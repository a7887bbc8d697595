#pragma once

#include <memory>
#include <optional>

#include "platform/base/Bounds.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/Sprite.h"

namespace tendrio {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

/// Shows a sprite with its pivot on the object's origin, or nothing while it has none.
class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }

    SpriteDrawMode DrawMode() const { return _drawMode; }
    void SetDrawMode(SpriteDrawMode mode) { _drawMode = mode; }

    /// In local units. It is the sprite's own, unless one was set and the mode is sliced or tiled.
    Vector2 Size() const;
    void SetSize(Vector2 size) { _size = size; }

    Bounds WorldBounds() const;

protected:
    void Draw(DrawList& list) const override;

private:
    std::shared_ptr<Sprite> _sprite;
    Color _color;
    SpriteDrawMode _drawMode = SpriteDrawMode::Simple;
    std::optional<Vector2> _size;
};

} // namespace tendrio
