#pragma once

#include "game/rendering/views/Pieces.h"

namespace tendrio::game {

/// A star to collect, turning and pulsing. Speeds are in radians a second.
class StarView : public Component {
public:
    SpritePiece glow, body;
    Color glowColor = Color::Bytes(255, 229, 107).WithAlpha(0.25f);
    float bodySize = 20;
    float glowRadius = 18;
    float pulseAmplitude = 0.14f;
    float pulseSpeed = 4;
    float spinSpeed = 0.7f;

    void Apply(SpriteFrameContext ctx, float x, float sy, float phase);
};

} // namespace tendrio::game
