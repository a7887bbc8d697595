/*
 * Three view components hold the pieces and tuning of the hazards, and each is redrawn from the
 * arguments of its `Apply`. Sizes and tints are worked out anew on each call, so a changed field
 * shows at the next one. Only the cloud keeps something of its own between calls, the particle
 * systems found in `OnCreate`.
 */
#pragma once

#include <vector>

#include "game/rendering/views/Pieces.h"
#include "platform/graphics/ParticleSystem.h"

namespace tendrio::game {

// The three hazards. `hitFlash` falls from 1 to 0 after one has hit the hero; speeds are in radians a second.

class CloudView : public Component {
public:
    SpritePiece glow, matte, body, hitOverlay;
    Color glowColor = Color::Bytes(241, 140, 255);
    Color matteColor = Color::Bytes(2, 3, 11).WithAlpha(0.5f);
    float glowAlpha = 0.2f;
    float pulseAmplitude = 0.16f;
    float pulseSpeed = 3.2f;

    void Apply(SpriteFrameContext ctx, float x, float sy, float w, float h, float phase, float hitFlash);

private:
    void OnCreate() override;

    std::vector<Handle<ParticleSystem>> _particleSystems;
};

class MeteorView : public Component {
public:
    SpritePiece glow, body;
    Color glowColor = Color::Bytes(255, 79, 114);
    float glowAlpha = 0.22f;
    // At 2 the sprite would just span the outer circle; 2.5 draws it a quarter larger, so radius
    // 40 gives 100 units.
    float spriteDiameterPerRadius = 2.5f;
    float pulseAmplitude = 0.16f;
    float pulseSpeed = 2.4f;

    void Apply(SpriteFrameContext ctx, float x, float sy, float rotationRad, float outerRadius, float phase,
               float hitFlash);
};

class ChronoHazardView : public Component {
public:
    SpritePiece glow, body;
    Color glowColor = Color::Bytes(74, 242, 50);
    float glowAlpha = 0.035f;
    float pulseAmplitude = 0.015f;
    float pulseSpeed = 1.6f;

    /// The hourglass stands upright, whatever the rotation.
    void Apply(SpriteFrameContext ctx, float x, float sy, float rotationRad, float outerRadius, float phase,
               float hitFlash);
};

} // namespace tendrio::game
