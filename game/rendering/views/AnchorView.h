#pragma once

#include <vector>

#include "game/rendering/views/Pieces.h"

namespace tendrio::game {

/// A crystal that the rope can hold, ringed while a press would grab it.
class AnchorView : public Component {
public:
    Handle<Transform> pulseGroup;
    SpritePiece glow, body, candidateRing;
    /// An anchor's id picks one, so it keeps its look whichever view draws it.
    std::vector<SharedSprite> variants;
    Color glowColor = Color::Bytes(85, 235, 255);
    Color candidateColor = Color::Bytes(112, 247, 255);
    float bodySize = 34;
    float glowRadius = 15;
    float attachedGlowRadius = 25;

    /// `pulse` is an angle in radians; `highlight`, from 0 to 1, is the tutorial's emphasis.
    void Apply(SpriteFrameContext ctx, float x, float sy, float pulse, int id, bool attached, bool candidate,
               float highlight);

private:
    void ApplyRing(SpriteFrameContext ctx, bool candidate, float highlight);
};

} // namespace tendrio::game
