/*
 * A pickup's pieces, tuning and remembered rest pose are held together here. The pose is recorded
 * at creation, or by a drawing call if none exists yet, and put back when the component is
 * disabled. The record is kept after that, so it serves the next time as well.
 */
#pragma once

#include <array>
#include <optional>

#include "game/rendering/views/Pieces.h"

namespace tendrio::game {

/// A pickup of any kind; its template says which. Hidden, it returns to its template's pose.
class PowerupView : public Component {
public:
    Handle<Transform> spinGroup;
    SpritePiece glow, body, inner;
    Color glowColor = Color::Bytes(180, 120, 255).WithAlpha(0.28f);
    Color bodyColor = Color::White();
    Color innerColor = Color::White();
    float glowRadius = 20;
    float bodyDiameterPerRadius = 2;
    float innerDiameterPerRadius = 1;
    float pulseAmplitude = 0.12f;
    float pulseSpeed = 4;
    float spinSpeed = 0.9f;

    void Apply(SpriteFrameContext ctx, float x, float sy, float radius, float phase, Color tint = Color::White());
    /// Poses the pickup where it stands.
    void ApplyEditorPreview(float ambientTime, float radius, float phase);
    // Forcing records the current transforms as the new rest pose, so doing it in mid-pulse would
    // keep the swollen scales.
    void CacheBaseScales(bool force);
    void RestoreBaseTransforms();

private:
    struct BasePose {
        std::array<Vector3, 3> scales;
        Quaternion spin;
    };

    void OnCreate() override { CacheBaseScales(false); }
    void OnDisable() override { RestoreBaseTransforms(); }
    void Pose(SpriteFrameContext ctx, float radius, float phase, Color tint);
    // The order matches the slots of `BasePose::scales`, and an absent piece is a null entry.
    std::array<SpriteRenderer*, 3> ScaledPieces() const { return {glow.Get(), body.Get(), inner.Get()}; }

    std::optional<BasePose> _base;
};

} // namespace tendrio::game
