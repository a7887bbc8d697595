#pragma once

#include "game/rendering/views/Pieces.h"

namespace tendrio::game {

/// A plain sprite that is told everything: the dots of trails and rings, motes, speed lines and the wash.
class TintedSpriteView : public Component {
public:
    /// An empty sprite shows nothing and leaves the rest as it was.
    void Apply(const SharedSprite& sprite, Vector3 position, float degrees, Vector2 worldSize, Color color, int order);

private:
    void OnAttach() override { _renderer = Owner().GetOrAddComponent<SpriteRenderer>(); }

    SpritePiece _renderer;
};

} // namespace tendrio::game
