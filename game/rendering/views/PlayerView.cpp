/*
 * A hero's state becomes the look of its pieces, worked out again at each `Apply`. `SetColor`
 * loads a skin's poses and colours into the public fields, and the drawing steps read them from
 * there. Star mode outranks invincibility in the glow's colour, the body's tint and the bubble,
 * and each of these steps tests for it separately. Motion is derived from the context's clock, so
 * no animation progress is stored.
 */
#include "game/rendering/views/PlayerView.h"

#include <algorithm>

#include "game/core/content/TendrioSkinCatalog.h"
#include "game/rendering/Tints.h"
#include "platform/scene/Resources.h"

namespace tendrio::game {
namespace {

constexpr Vector2 BodySize{34, 34};
constexpr Vector2 AttachedBodySize{36, 31};

bool InStarMode(const PlayerView::State& state) {
    return state.starMode01 > 0.001f;
}

/// 1 while invincible, fading to 0 over the last half second.
float InvincibilityOf(const PlayerView::State& state) {
    // With 0.25 seconds left this gives 0.5; from half a second up it is clamped to 1.
    return Clamp01(2 * state.shieldInvincibleRemaining);
}

void LoadPose(SharedSprite& pose, const std::string& path) {
    // A sprite that fails to load leaves the former pose in place, which may come from the
    // template or an earlier skin.
    if (SharedSprite sprite = Resources::Load<Sprite>(path)) pose = std::move(sprite);
}

} // namespace

void PlayerView::SetColor(TendrioColor color) {
    // The new colour is stored as the old one is compared. An empty `_currentColor` equals no
    // colour, so the first call loads and a repeat does not.
    if (std::exchange(_currentColor, color) == color) return;
    const TendrioSkinData& skin = TendrioSkinCatalog::GetSkin(color);
    LoadPose(poseNormal, skin.normal);
    LoadPose(poseAttached, skin.attached);
    LoadPose(poseStunned, skin.stunned);
    LoadPose(poseDead, skin.dead);
    LoadPose(poseSleeping, skin.sleeping);
    glowAlive = skin.glowAlive;
    glowStunned = skin.glowStunned;
    glowDead = skin.glowDead;
    sparkColor = skin.sparkColor;
}

void PlayerView::Apply(SpriteFrameContext ctx, const State& state) {
    GetTransform().SetLocalPosition(Canvas::W(state.x, state.sy));
    Turn(spinGroup, state.spinRad);
    ApplyGlow(ctx, state);
    ApplyBody(ctx, state);
    UpdateZzz(ctx, state.pose == PlayerPose::Sleeping, state.radius);
    ApplySparks(ctx, state.pose == PlayerPose::Stunned);
    ApplyBubble(ctx, state);
}

void PlayerView::ApplyGlow(SpriteFrameContext ctx, const State& state) {
    const float invincibility = InvincibilityOf(state);
    const float alpha = (1 + 0.9f * state.starMode01 + 0.75f * invincibility) * glowAlpha;
    Fit(glow, 2 * (state.radius + 11 + 5 * invincibility), GlowColorOf(ctx, state).WithAlpha(alpha));
}

Color PlayerView::GlowColorOf(SpriteFrameContext ctx, const State& state) const {
    // The order of these tests is the priority: star mode hides a stun or a death, and both of
    // those hide invincibility.
    if (InStarMode(state)) return Lerp(glowAlive, starColor, state.starMode01);
    if (state.pose == PlayerPose::Stunned) return glowStunned;
    if (state.pose == PlayerPose::Dead) return glowDead;
    return Lerp(glowAlive, Tints::Invincible(ctx.ambientTime, 0), InvincibilityOf(state));
}

void PlayerView::ApplyBody(SpriteFrameContext ctx, const State& state) {
    const float invincibility = InvincibilityOf(state);
    const Color tint = InStarMode(state)
                           ? Lerp(Color::White(), starColor, 0.55f * state.starMode01)
                           : Lerp(Color::White(), Tints::Invincible(ctx.ambientTime, 0), 0.45f * invincibility);
    // Radius 26 against 13 doubles the body, and full invincibility makes that 2.14; radius 10
    // stays at 1. The inner floor keeps a zero reference from dividing.
    const float growth = std::max(1.0f, state.radius / std::max(1.0f, referenceRadius)) * (1 + 0.07f * invincibility);
    // The swap comes first because `Fit` measures the sprite that is set; the other way round, a
    // new pose would be scaled by the old one's size.
    SwapSprite(body, SpriteOf(state.pose));
    Fit(body, (state.pose == PlayerPose::Attached ? AttachedBodySize : BodySize) * growth, tint);
}

const SharedSprite& PlayerView::SpriteOf(PlayerPose pose) const {
    switch (pose) {
        case PlayerPose::Attached: return poseAttached;
        case PlayerPose::Stunned: return poseStunned;
        case PlayerPose::Dead: return poseDead;
        // Only sleep has a substitute. Another pose without a sprite leaves the body as it was,
        // since `SwapSprite` ignores an empty one.
        case PlayerPose::Sleeping: return poseSleeping ? poseSleeping : poseNormal;
        case PlayerPose::Normal: break;
    }
    return poseNormal;
}

void PlayerView::ApplySparks(SpriteFrameContext ctx, bool stunned) {
    constexpr float OrbitSpeed = 5.5f;
    float angle = OrbitSpeed * ctx.ambientTime;
    for (const SpritePiece& spark : sparks) {
        Show(spark, stunned);
        // The sparks follow an ellipse centred 15 above their parent's origin: angle 0 is (24, 15)
        // and a quarter turn is (0, 6). Three of them sit 120 degrees apart.
        Place(spark, {24 * std::cos(angle), 15 - 9 * std::sin(angle)}, Canvas::Rot(angle));
        Fit(spark, sparkSize, sparkColor);
        angle += 2 * Pi / static_cast<float>(sparks.size());
    }
}

void PlayerView::ApplyBubble(SpriteFrameContext ctx, const State& state) {
    const std::optional<Bubble> bubble = BubbleOf(ctx, state);
    Show(shieldGlow, bubble.has_value());
    Show(shieldRing, bubble.has_value());
    if (!bubble) return;
    Fit(shieldGlow, 2 * (state.radius + bubble->glowMargin) * bubble->swell,
        bubble->color.WithAlpha(bubble->glowAlpha));
    Fit(shieldRing, 2 * (state.radius + bubble->ringMargin) * bubble->swell,
        bubble->color.WithAlpha(bubble->ringAlpha));
}

std::optional<PlayerView::Bubble> PlayerView::BubbleOf(SpriteFrameContext ctx, const State& state) const {
    if (InStarMode(state)) {
        return Bubble{.color = starColor,
                      .swell = 1 + 0.14f * ctx.Wave(13),
                      .glowMargin = 24,
                      .glowAlpha = 0.3f * state.starMode01,
                      .ringMargin = 12,
                      .ringAlpha = 0.85f * state.starMode01};
    }
    const float kick = 0.35f * state.shieldPulse;
    if (state.shieldInvincibleRemaining > 0) {
        // Above the warning time urgency is 0 and the flash runs at 10; with 0.75 of the 1.5
        // seconds left, urgency is 0.5 and the rate 24.
        const float urgency = 1 - Clamp01(state.shieldInvincibleRemaining / InvincibleWarnSeconds);
        const float flash = 0.75f + 0.25f * ctx.Wave(10 + 28 * urgency);
        return Bubble{.color = Tints::Invincible(ctx.ambientTime, 0),
                      .swell = 1 + 0.12f * ctx.Wave(9) + kick,
                      .glowMargin = 20,
                      .glowAlpha = 0.22f * flash,
                      .ringMargin = 10,
                      .ringAlpha = 0.95f * flash};
    }
    // From here on a shield gives a ring of steady alpha, while invulnerability alone gives a
    // flickering one that never falls below 0.3.
    if (!state.hasShield && !state.invulnerable) return std::nullopt;
    return Bubble{.color = shieldColor,
                  .swell = 1 + 0.1f * ctx.Wave(6) + kick,
                  .glowMargin = 16,
                  .glowAlpha = state.hasShield ? 0.14f : 0.07f,
                  .ringMargin = 9,
                  .ringAlpha = state.hasShield ? 0.6f : 0.3f + 0.3f * std::abs(ctx.Wave(14))};
}

void PlayerView::UpdateZzz(SpriteFrameContext ctx, bool sleeping, float radius) {
    constexpr float FadeInShare = 0.2f;
    // Marks are made at the first sleep and then kept, hidden while awake. Without a sprite none
    // are made, and the loop below has nothing to do.
    while (sleeping && zzzSprite && std::ssize(_zzz) < std::max(1, zzzCount)) {
        _zzz.emplace_back(
            AddSpritePiece(Owner(), "Zzz" + std::to_string(_zzz.size()), body->SortingOrder() + 1, zzzSprite));
    }
    float cycles = ctx.ambientTime / std::max(0.1f, zzzCycleSeconds);
    for (const SpritePiece& mark : _zzz) {
        const float age = Repeat(cycles, 1);
        // The fade rises over the first fifth of a cycle and falls over the rest: ages 0.1 and 0.6
        // both give 0.5.
        const float fade = age < FadeInShare ? age / FadeInShare : InverseLerp(1, FadeInShare, age);
        Show(mark, sleeping);
        Place(mark, {0.8f * radius + 9 * std::sin(1.6f * Pi * age), radius + 6 + age * zzzRise},
              8 * std::sin(2 * Pi * age) - 12);
        Fit(mark, zzzSize * (0.55f + 0.75f * age), zzzColor.Faded(0.9f * fade));
        // Equal shares of a cycle spread the marks out, so three are a third of a cycle apart.
        cycles += 1 / static_cast<float>(_zzz.size());
    }
}

} // namespace tendrio::game
