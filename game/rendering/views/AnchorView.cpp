/*
 * Places the crystal at its canvas point, picks its sprite by id, then sizes and tints its glow,
 * body and ring from the state given in each call.
 */
#include "game/rendering/views/AnchorView.h"

namespace tendrio::game {
namespace {

constexpr float PulseAmplitude = 0.08f;
constexpr float GlowAlpha = 0.35f;
constexpr float FaintestHighlight = 0.01f;

} // namespace

void AnchorView::Apply(SpriteFrameContext ctx, float x, float sy, float pulse, int id, bool attached, bool candidate,
                       float highlight) {
    GetTransform().SetLocalPosition(Canvas::W(x, sy));
    const float swell = 1 + PulseAmplitude * std::sin(pulse);
    if (pulseGroup) pulseGroup->SetLocalScale({swell, swell, 1});
    // The size is signed, so a negative id keeps a small remainder: with three variants, id -7
    // leaves -1 and picks 1.
    if (!variants.empty()) SwapSprite(body, variants[std::abs(id % std::ssize(variants))]);

    Fit(glow, 2 * (attached ? attachedGlowRadius : glowRadius),
        (attached ? Color::White() : glowColor).WithAlpha(GlowAlpha));
    Fit(body, bodySize, Color::White());
    ApplyRing(ctx, candidate, Clamp01(highlight));
}

void AnchorView::ApplyRing(SpriteFrameContext ctx, bool candidate, float highlight) {
    const bool shown = candidate || highlight > FaintestHighlight;
    Show(candidateRing, shown);
    if (!shown) return;
    // The ring rests at radius 20, or 30 at full highlight, and the factor on its wave doubles
    // from 2 to 4.
    const float radius = 20 + 10 * highlight + (2 + 2 * highlight) * ctx.Wave(5 + 4 * highlight);
    const float alpha = Clamp01(0.32f + 0.53f * highlight + 0.1f * ctx.Wave(6));
    Fit(candidateRing, 2 * radius, Lerp(candidateColor, Color::White(), highlight / 2).WithAlpha(alpha));
}

} // namespace tendrio::game
