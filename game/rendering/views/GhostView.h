#pragma once

#include "game/rendering/views/Pieces.h"

namespace tendrio::game {

/// Another player's run: a see-through figure with its rope, or a marker at the screen's edge while it is out of view.
class GhostView : public Component {
public:
    /// Positions are on the canvas.
    struct State {
        bool onScreen = false;
        float x = 0;
        float sy = 0;
        Color body{};
        Color glow{};
        bool dead = false;
        float playerRadius = 0;
        bool ropeVisible = false;
        float ax = 0;
        float asy = 0;
        float edgeX = 0;
        float edgeY = 0;
        bool pointsDown = false; ///< The ghost is below the screen.
        /// The caret turns to the middle of the screen, as the arrow in a label that tells the lead ("▲" for a ghost
        /// ahead, below the view) does; otherwise it points to the edge where the ghost is.
        bool caretTellsLead = false;
    };

    Handle<Transform> orbRoot, edgeRoot;
    SpritePiece orbGlow, orbOuter, orbMid, orbHighlight, orbRing;
    LinePiece ropeHalo, ropeCore, ropeCenter;
    SpritePiece edgeGlow, edgeDisc, edgeRing, edgeArrow;

    void Apply(SpriteFrameContext ctx, const State& state);

private:
    void ApplyOrb(SpriteFrameContext ctx, const State& state);
    void ApplyEdgeMarker(const State& state);
};

} // namespace tendrio::game
