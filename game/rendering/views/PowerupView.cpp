/*
 * A pickup is spun and pulsed, after its rest pose has been recorded. `Apply` also moves it, while
 * the editor's preview leaves its position alone; both end in `Pose`. The rest pose holds scales
 * and spin, so restoring it leaves position and colours as they are.
 */
#include "game/rendering/views/PowerupView.h"

namespace tendrio::game {

void PowerupView::Apply(SpriteFrameContext ctx, float x, float sy, float radius, float phase, Color tint) {
    GetTransform().SetLocalPosition(Canvas::W(x, sy));
    Pose(ctx, radius, phase, tint);
}

void PowerupView::ApplyEditorPreview(float ambientTime, float radius, float phase) {
    Pose({ambientTime}, radius, phase, Color::White());
}

void PowerupView::Pose(SpriteFrameContext ctx, float radius, float phase, Color tint) {
    // This must come before the fits below, which overwrite the scales; once a pose is recorded it
    // does nothing.
    CacheBaseScales(false);
    Turn(spinGroup, ctx.ambientTime * spinSpeed + phase);
    const float swell = 1 + pulseAmplitude * ctx.Wave(pulseSpeed, phase);
    FitUniform(glow, 2 * glowRadius * swell, tint * glowColor);
    FitUniform(body, bodyDiameterPerRadius * radius * swell, tint * bodyColor);
    FitUniform(inner, innerDiameterPerRadius * radius * swell, tint * innerColor);
}

void PowerupView::CacheBaseScales(bool force) {
    if (_base && !force) return;
    _base = BasePose{};
    for (std::size_t i = 0; const SpriteRenderer* piece : ScaledPieces()) {
        if (piece) _base->scales[i] = piece->GetTransform().LocalScale();
        // The index advances past a missing piece too, so each scale stays with its own piece.
        ++i;
    }
    if (spinGroup) _base->spin = spinGroup->LocalRotation();
}

void PowerupView::RestoreBaseTransforms() {
    if (!_base) return;
    for (std::size_t i = 0; const SpriteRenderer* piece : ScaledPieces()) {
        if (piece) piece->GetTransform().SetLocalScale(_base->scales[i]);
        ++i;
    }
    if (spinGroup) spinGroup->SetLocalRotation(_base->spin);
}

} // namespace tendrio::game
