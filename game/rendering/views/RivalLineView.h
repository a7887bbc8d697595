#pragma once

#include "game/rendering/views/Pieces.h"

namespace tendrio::game {

/// The dashed line at the depth of the next rival to pass. The pill with their name is the UI's, on a plate of its own:
/// drawn here, in the world, it would lie under the crystals and stars that pass it, and stay empty where the UI
/// writes nothing.
class RivalLineView : public Component {
public:
    SpritePiece dashLine, diamondLeft, diamondRight;
    Color lineColor = Color::Bytes(255, 229, 107);

    void Apply(float sy, float lineAlpha);

private:
    void PlaceDiamond(const SpritePiece& diamond, float x, float sy, float alpha) const;
};

} // namespace tendrio::game
