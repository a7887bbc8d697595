/*
 * A star's body and glow swell together around its canvas position.
 */
#include "game/rendering/views/StarView.h"

namespace tendrio::game {

void StarView::Apply(SpriteFrameContext ctx, float x, float sy, float phase) {
    GetTransform().SetLocalPosition(Canvas::W(x, sy));
    // The turn goes to the body and not to the root.
    Turn(body->GetTransform(), ctx.ambientTime * spinSpeed + phase);
    const float swell = 1 + pulseAmplitude * ctx.Wave(pulseSpeed, phase);
    Fit(glow, 2 * glowRadius * swell, glowColor);
    Fit(body, bodySize * swell, Color::White());
}

} // namespace tendrio::game
