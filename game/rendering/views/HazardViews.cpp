/*
 * A hazard's current state is turned into positions, sizes and tints here. Each `Apply` moves its
 * root to the canvas point, widens the glow by a wave offset with `phase`, and switches to another
 * look while `hitFlash` is above zero. The cloud also keeps its particle systems running, from a
 * list made at creation.
 */
#include "game/rendering/views/HazardViews.h"

namespace tendrio::game {
namespace {

constexpr float HitBodyAlpha = 0.52f;

/// How far a glow's pulse carries it past its resting edge.
float GlowSwell(float pulse) {
    // The 0.55 keeps the swell positive for a small negative pulse: 0.16 gives 5.68 units, 0 gives
    // 4.4 and -0.16 gives 3.12.
    return 8 * (0.55f + pulse);
}

} // namespace

void CloudView::OnCreate() {
    const auto found = Owner().GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive);
    _particleSystems.assign(found.begin(), found.end());
}

void CloudView::Apply(SpriteFrameContext ctx, float x, float sy, float w, float h, float phase, float hitFlash) {
    constexpr Vector2 BodyMargin{18, 28};
    GetTransform().SetLocalPosition(Canvas::W(x, sy));
    const bool hit = hitFlash > 0;
    // A cloud 100 wide with the wave at 0 gets a radius of 50 + 14 + 4.4 = 68.4, or 86.4 during a
    // hit.
    const float glowRadius = w / 2 + 14 + GlowSwell(pulseAmplitude * ctx.Wave(pulseSpeed, phase)) + (hit ? 18 : 0);
    Fit(glow, 2 * glowRadius, (hit ? Color::White() : glowColor).WithAlpha(glowAlpha));
    Fit(matte, 1.2f * w, matteColor);
    Fit(body, Vector2{w, h} + BodyMargin, Color::White().WithAlpha(hit ? HitBodyAlpha : 0.96f));
    Show(hitOverlay, hit);
    // Only this overlay fades with the flash; the glow and body switch back at once when it
    // reaches 0.
    Fit(hitOverlay, w, Color::White().WithAlpha(0.4f * hitFlash));

    for (const auto& system : _particleSystems) {
        // The list already holds the nested systems, so each is started by itself, and only if it
        // has stopped.
        if (!system->IsPlaying()) system->Play(ParticleScope::Itself);
    }
}

void MeteorView::Apply(SpriteFrameContext ctx, float x, float sy, float rotationRad, float outerRadius, float phase,
                       float hitFlash) {
    GetTransform().SetLocalPosition(Canvas::W(x, sy));
    Turn(GetTransform(), rotationRad);
    const bool hit = hitFlash > 0;
    const float glowRadius =
        outerRadius + 10 + GlowSwell(pulseAmplitude * ctx.Wave(pulseSpeed, phase)) + (hit ? 14 : 0);
    Fit(glow, 2 * glowRadius, (hit ? Color::White() : glowColor).WithAlpha(glowAlpha));
    Fit(body, spriteDiameterPerRadius * outerRadius, Color::White().WithAlpha(hit ? HitBodyAlpha : 0.98f));
}

void ChronoHazardView::Apply(SpriteFrameContext ctx, float x, float sy, float /*rotationRad*/, float outerRadius,
                             float phase, float hitFlash) {
    constexpr float FaintestGlow = 0.001f;
    constexpr float HeightPerRadius = 2.3f;
    constexpr Color HitGlow{1, 1, 1, 0.2f};
    constexpr Color HitBody{1, 0.55f, 0.55f, 0.98f};
    GetTransform().SetLocalPosition(Canvas::W(x, sy));
    Turn(GetTransform(), 0);
    const bool hit = hitFlash > 0;

    Show(glow, glowAlpha > FaintestGlow);
    const float glowDiameter =
        1.45f * outerRadius + 2 * (0.5f + pulseAmplitude * ctx.Wave(pulseSpeed, phase)) + (hit ? 6 : 0);
    FitUniform(glow, glowDiameter, hit ? HitGlow : glowColor.WithAlpha(glowAlpha));

    if (!body || !body->GetSprite()) return;
    const Vector2 natural = body->GetSprite()->Size();
    // Height leads and width follows in proportion: a 50 by 100 sprite at radius 40 becomes 46 by
    // 92.
    Fit(body, natural * (HeightPerRadius * outerRadius / natural.y), hit ? HitBody : Color::White());
}

} // namespace tendrio::game
