#pragma once

#include "game/rendering/views/Pieces.h"

namespace tendrio::game {

/// The band and the wavy line along the bottom of the screen that warn of falling out of view.
class DangerView : public Component {
public:
    LinePiece wave;
    /// Read once, when the band is first drawn.
    Color dangerColor = Color::Bytes(255, 37, 104);
    Color waveColor = Color::Bytes(255, 79, 135);

    /// `proximity` is 0 when there is no danger and 1 at the edge.
    void Apply(SpriteFrameContext ctx, float proximity);

private:
    void BuildGradient();
    void ApplyWave(SpriteFrameContext ctx, float strength);

    SpritePiece _gradient;
};

} // namespace tendrio::game
