#pragma once

#include <span>

#include "platform/base/Color.h"
#include "platform/ui/UiComponent.h"

namespace tendrio {

/// Draws a copy of the element's graphic under it, in one colour, moved by the effect distance (in the element's
/// units). An element has one shadow or one outline.
class Shadow : public UiPart<Shadow, &RectTransform::Parts::effect> {
public:
    Shadow() = default;
    Shadow(Color color, Vector2 distance) : _color(color), _distance(distance) {}

    Color EffectColor() const { return _color; }
    void SetEffectColor(Color color) { _color = color; }
    Vector2 EffectDistance() const { return _distance; }
    void SetEffectDistance(Vector2 distance) { _distance = distance; }

    /// One copy is drawn for each, moved by the distance times it.
    virtual std::span<const Vector2> Directions() const {
        static constexpr Vector2 Once[] = {{1, 1}};
        return Once;
    }

private:
    Color _color{0, 0, 0, 0.5f};
    Vector2 _distance{1, -1};
};

/// A shadow towards all four corners. The copies show through a graphic that is not opaque.
class Outline final : public Shadow {
public:
    using Shadow::Shadow;

    std::span<const Vector2> Directions() const override {
        static constexpr Vector2 Corners[] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
        return Corners;
    }
};

} // namespace tendrio
