#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/core/content/TendrioColor.h"
#include "game/rendering/PlayerPose.h"
#include "game/rendering/views/Pieces.h"

namespace tendrio::game {

/// A hero, the player's or a racer's: its skin in a pose, a glow that tells its state, the bubble of whatever protects
/// it, sparks while it is stunned and rising marks while it sleeps.
class PlayerView : public Component {
public:
    static constexpr float InvincibleWarnSeconds = 1.5f;

    struct State {
        float x = 0;
        float sy = 0;
        float spinRad = 0;
        float radius = 0;
        PlayerPose pose = PlayerPose::Normal;
        bool hasShield = false;
        bool invulnerable = false;
        float shieldPulse = 0;               ///< From 0 to 1.
        float starMode01 = 0;                ///< The strength of star mode.
        float shieldInvincibleRemaining = 0; ///< In seconds.
    };

    Handle<Transform> spinGroup;
    SpritePiece glow, body, shieldGlow, shieldRing;
    std::array<SpritePiece, 3> sparks;

    // A skin replaces these.
    SharedSprite poseNormal, poseAttached, poseStunned, poseDead, poseSleeping;
    Color glowAlive = Color::Bytes(110, 130, 255);
    Color glowStunned = Color::Bytes(241, 140, 255);
    Color glowDead = Color::Bytes(255, 79, 135);
    Color sparkColor = Color::Bytes(255, 214, 255);

    SharedSprite zzzSprite;
    int zzzCount = 3;
    float zzzSize = 15;
    float zzzCycleSeconds = 2.4f;
    float zzzRise = 40;
    Color zzzColor = Color::Bytes(201, 251, 255);

    Color shieldColor = Color::Bytes(112, 247, 255);
    Color starColor = Color::Bytes(255, 229, 107);
    float sparkSize = 5;
    float glowAlpha = 0.38f;
    /// The hero grows with its radius from here on, and is never drawn smaller.
    float referenceRadius = 13;

    void SetColor(TendrioColor color);
    void Apply(SpriteFrameContext ctx, const State& state);

private:
    struct Bubble {
        Color color;
        float swell;
        float glowMargin, glowAlpha;
        float ringMargin, ringAlpha;
    };

    void ApplyGlow(SpriteFrameContext ctx, const State& state);
    void ApplyBody(SpriteFrameContext ctx, const State& state);
    void ApplySparks(SpriteFrameContext ctx, bool stunned);
    void ApplyBubble(SpriteFrameContext ctx, const State& state);
    void UpdateZzz(SpriteFrameContext ctx, bool sleeping, float radius);
    const SharedSprite& SpriteOf(PlayerPose pose) const;
    Color GlowColorOf(SpriteFrameContext ctx, const State& state) const;
    std::optional<Bubble> BubbleOf(SpriteFrameContext ctx, const State& state) const;

    std::optional<TendrioColor> _currentColor;
    std::vector<SpritePiece> _zzz;
};

} // namespace tendrio::game
