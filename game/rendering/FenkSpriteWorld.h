#pragma once

#include <memory>

#include "game/core/content/TendrioColor.h"
#include "game/rendering/Canvas.h"
#include "game/rendering/PlayerPose.h"
#include "game/rendering/views/GhostView.h"
#include "platform/scene/Template.h"

namespace tendrio::game {

struct Player;

/// Draws one frame of a run and keeps nothing of the game. The driver calls `Begin`, then one draw call for each
/// visible thing in any order, then `End`, which hides whatever was not drawn. A steady frame allocates nothing.
///
/// Positions are on the canvas: `x` from 0 to 390, `sy` from 0 at the top to 844. Angles are clockwise radians, and a
/// `phase` sets one thing's animation apart from its neighbours'. All that it draws with lies below its own object.
class FenkSpriteWorld : public Component {
public:
    static constexpr float ViewW = Canvas::ViewW;
    static constexpr float ViewH = Canvas::ViewH;
    static constexpr int RaceSlots = 3;

    /// Read at the first `Prewarm` or `Begin`. What has no template is not drawn, except that the chrono hazard falls
    /// back on the meteor, and the magnet and the star bomb on a tinted shield.
    struct Assets {
        Template playerPrefab, ghostPrefab, ropePrefab, anchorPrefab, starPrefab;
        Template cloudPrefab, meteorPrefab, chronoHazardPrefab;
        Template gemPrefab, shieldPrefab, bottlePrefab, vacuumPrefab, starBombPrefab;
        Template particlePrefab, backgroundPrefab, dangerPrefab, rivalLinePrefab;
        SharedSprite circleSprite, capsuleSprite, squareSprite, crossSprite;
    } assets;

    FenkSpriteWorld();
    ~FenkSpriteWorld() override;

    /// A canvas point as a local position under this object.
    static constexpr Vector3 W(float x, float yDown, float z = 0) { return Canvas::W(x, yDown, z); }
    static constexpr float Rot(float canvasRadians) { return Canvas::Rot(canvasRadians); }
    static Color InvincibleTint(float ambientTime, float offset);
    static Color VacuumTint(float ambientTime, float offset, float alpha);
    static Color StarBombTint(float ambientTime, float offset, float alpha);

    /// Makes that many particles and plain dots ahead of need.
    void Prewarm(int particles, int dots);
    /// A positive `shakeY` moves the picture down.
    void Begin(float shakeX, float shakeY, float ambientTime);
    void End();
    SpriteFrameContext Ctx() const { return _ctx; }

    // The backdrop.
    void Background(Color top, Color mid, Color bottom, int biomeFrom, int biomeTo, float blend, float cameraY);
    void Dressing(int kind, float x, float y, float rotRad, float size, Color color, float alpha);
    void SpeedLine(float x, float syTop, float length, float width, float alpha);
    /// The pill's place and alpha are the UI's to draw with; the world draws the line alone.
    void RivalLine(float sy, float lineAlpha, float pillAlpha, float pillX, float pillY, float pillW, float pillH);

    // The level.
    void Cloud(float x, float sy, float width, float height, float phase, float hitFlash);
    void Meteor(float x, float sy, float rotationRad, float outerRadius, float phase, float hitFlash);
    void ChronoHazard(float x, float sy, float rotationRad, float outerRadius, float phase, float hitFlash);
    void Star(float x, float sy, float phase);
    void PowerupGem(float x, float sy, float radius, float phase);
    void PowerupShield(float x, float sy, float radius, float phase);
    void PowerupBottle(float x, float sy, float radius, float phase);
    void PowerupVacuum(float x, float sy, float radius, float phase);
    void PowerupStarBomb(float x, float sy, float radius, float phase);
    void Anchor(float x, float sy, float pulse, int id, bool attached, bool candidate, float highlight);

    // The hero and the others in the shaft.
    void Rope(float ax, float asy, float px, float psy, Color coreColor, Color haloColor);
    void Rope(float ax, float asy, float px, float psy, TendrioColor color = TendrioColor::Blue);
    void Player(float x, float sy, float spinRad, float radius, PlayerPose pose, bool hasShield, bool invulnerable,
                float shieldPulse, float starMode01, float shieldInvincibleRemaining, TendrioColor color);
    void TrailDot(float x, float sy, float diameter, Color color, bool ghost);
    void Ghost(const GhostView::State& state);
    /// These two draw nothing for an index that is no race slot.
    void RaceGhost(int index, const GhostView::State& state);
    void RaceRacer(int index, const game::Player& racer, float cameraY, TendrioColor color);

    // Effects.
    void Particle(float x, float sy, float size, Color color, float alpha);
    void Danger(float proximity);
    /// Tints the whole screen; the frame's last call holds.
    void Wash(Color color);

private:
    struct Pools;

    void EnsurePools();

    SpriteFrameContext _ctx;
    std::unique_ptr<Pools> _pools;
};

} // namespace tendrio::game
