/*
 * A dashed line is laid across the canvas at a given height with a diamond at either end, and one
 * alpha fades all three.
 */
#include "game/rendering/views/RivalLineView.h"

namespace tendrio::game {
namespace {

constexpr float SideMargin = 18;
constexpr float LineThickness = 2;
constexpr float DiamondSide = 6;

/// For a tiled piece, which is sized and not scaled.
void Spread(const SpritePiece& piece, Vector3 centre, Vector2 size, Color color) {
    if (!piece) return;
    Place(piece, centre);
    // Changing the size lets the dashes repeat, where a scale would stretch them.
    piece->SetSize(size);
    piece->SetColor(color);
}

} // namespace

void RivalLineView::Apply(float sy, float lineAlpha) {
    Spread(dashLine, Canvas::W(Canvas::Centre.x, sy), {Canvas::ViewW - 2 * SideMargin, LineThickness},
           lineColor.WithAlpha(0.92f * lineAlpha));
    PlaceDiamond(diamondLeft, SideMargin, sy, lineAlpha);
    PlaceDiamond(diamondRight, Canvas::ViewW - SideMargin, sy, lineAlpha);
}

void RivalLineView::PlaceDiamond(const SpritePiece& diamond, float x, float sy, float alpha) const {
    Place(diamond, Canvas::W(x, sy), 45);
    // Fitted to 6 by 6 and turned by 45 degrees, it measures about 8.5 from tip to tip.
    Fit(diamond, DiamondSide, lineColor.WithAlpha(alpha));
}

} // namespace tendrio::game
