#pragma once

#include "game/rendering/views/Pieces.h"

namespace tendrio::game {

/// The dashed line at the depth of the next rival to pass, and the pill on which the UI writes their name.
class RivalLineView : public Component {
public:
    SpritePiece dashLine, diamondLeft, diamondRight, pill, pillOutline;
    Color lineColor = Color::Bytes(255, 229, 107);
    Color pillColor = Color::Bytes(7, 11, 34);

    /// The pill is given by its top left corner and its size.
    void Apply(float sy, float lineAlpha, float pillAlpha, float pillX, float pillY, float pillW, float pillH);

private:
    void PlaceDiamond(const SpritePiece& diamond, float x, float sy, float alpha) const;
};

} // namespace tendrio::game
