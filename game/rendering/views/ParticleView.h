#pragma once

#include "game/rendering/views/Pieces.h"

namespace tendrio::game {

/// One spark of a burst. It shrinks a little as it fades.
class ParticleView : public Component {
public:
    SpritePiece body;
    float sizeMultiplier = 3.3f;

    void Apply(float x, float sy, float size, Color color, float alpha) {
        GetTransform().SetLocalPosition(Canvas::W(x, sy));
        Fit(body, sizeMultiplier * size * (0.72f + 0.28f * alpha), color.Faded(alpha));
    }
};

} // namespace tendrio::game
