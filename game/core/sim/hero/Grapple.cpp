#include "game/core/sim/hero/Grapple.h"

#include <algorithm>
#include <cmath>

#include "game/core/sim/Queries.h"
#include "game/core/sim/Scoring.h"
#include "game/core/sim/hero/SpinTracker.h"
#include "game/core/tutorial/CoachGates.h"
#include "platform/base/Math.h"

namespace tendrio::game {
namespace {

constexpr float FullReach = 330;
constexpr float ReachLostToWear = 65;
constexpr float FullReelSpeed = 32;
constexpr float ReelSpeedLostToWear = 14;
constexpr float FullWearDifficulty = 18;

constexpr float ShortestRope = 80;
constexpr float ShortestReeledRope = 82;
constexpr float LongestRope = 325;

} // namespace

std::shared_ptr<Anchor> Grapple::NearestAnchor() const {
    constexpr float GraceAboveView = 90;
    constexpr float GraceBelowView = 120;
    constexpr float UsedCost = 18;
    constexpr float FarAbove = 75;
    constexpr float FarAboveCost = 85;
    constexpr float BelowDiscount = 25;

    const float reach = FullReach - ReachLostToWear * Wear();
    return CheapestShared(_run.anchors, [&](const Anchor& anchor) {
        const float screenY = anchor.y - _run.cameraY;
        if (screenY < -GraceAboveView || screenY > _run.viewH + GraceBelowView) return Ineligible;
        float cost = DistanceBetween(anchor, _run.player);
        if (cost > reach) return Ineligible;

        const float below = anchor.y - _run.player.y;
        if (anchor.used) cost += UsedCost;
        if (below < -FarAbove) cost += FarAboveCost;
        if (below > 0) cost -= BelowDiscount;
        return cost;
    });
}

void Grapple::AttachHook() {
    const Player& player = _run.player;
    const bool able = player.alive && !player.attached && player.stunRemaining <= 0 && !_run.starMode;
    if (_run.State != GameState::Playing || !able) return;

    if (const auto target = NearestAnchor()) {
        AttachTo(target, true);
    } else {
        _run.Emit(SimEventKind::HookMissed, player);
        _run.combo = 0;
    }
}

void Grapple::AttachTo(const std::shared_ptr<Anchor>& anchor, bool earned) {
    constexpr Vector2 Tug{42, 24};

    Player& player = _run.player;
    const bool fresh = !anchor->used;
    if (earned && fresh) _scoring.AddCombo();
    player.attached = anchor;
    player.grappleHoldTime = 0;
    anchor->used = true;
    if (earned) _gates.NoteGrapple(fresh);

    const float distance = DistanceBetween(*anchor, player);
    player.ropeLength = Clamp(distance, ShortestRope, LongestRope);
    _spin.Grab(*anchor);
    player.vx += Tug.x * (anchor->x - player.x) / std::max(distance, 1.0f);
    player.vy += Tug.y * (anchor->y - player.y) / std::max(distance, 1.0f);
    _run.Emit(SimEventKind::HookAttached, *anchor, {.value = _run.combo});
}

void Grapple::ReleaseHook(bool byPlayer) {
    Player& player = _run.player;
    if (_run.hangingStart || !player.attached) return;

    if (byPlayer && _run.State == GameState::Playing) {
        if (IsPerfectRelease(*player.attached)) RewardPerfectRelease(*player.attached);
        _spin.LetGo(*player.attached);
    } else {
        player.DropSpin();
    }
    if (byPlayer) _gates.NotePrefixAction(BeatRequirement::Release);
    _run.Emit(SimEventKind::HookReleased, player);
    player.Detach();
}

void Grapple::TickCooldown(float dt) {
    _perfectCooldown = std::max(0.0f, _perfectCooldown - dt);
}

void Grapple::Constrain(float dt) {
    constexpr float SwingKept = 0.999f;

    Player& player = _run.player;
    if (!player.attached) return;
    const Anchor& anchor = *player.attached;
    const float reelSpeed = FullReelSpeed - ReelSpeedLostToWear * Wear();
    player.ropeLength = std::max(ShortestReeledRope, player.ropeLength - reelSpeed * dt);
    player.grappleHoldTime += dt;

    const float distance = DistanceBetween(player, anchor);
    if (distance <= player.ropeLength) return;
    const Vector2 outward{(player.x - anchor.x) / distance, (player.y - anchor.y) / distance};
    player.x = anchor.x + outward.x * player.ropeLength;
    player.y = anchor.y + outward.y * player.ropeLength;

    // A taut rope leaves only the motion along its circle.
    const float swing = (outward.x * player.vy - outward.y * player.vx) * SwingKept;
    player.vx = -outward.y * swing;
    player.vy = outward.x * swing;
}

bool Grapple::IsPerfectRelease(const Anchor& anchor) const {
    constexpr float ShortestHold = 0.14f;
    constexpr float SlowestDive = 360;
    constexpr float ShallowestSlope = 0.8f;

    const Player& player = _run.player;
    const bool allowed = player.stunRemaining <= 0 && _perfectCooldown <= 0 && anchor.id != _lastPerfectAnchorId;
    const bool diving = player.vy > SlowestDive && player.vy > ShallowestSlope * std::abs(player.vx);
    return allowed && diving && player.grappleHoldTime >= ShortestHold && player.y > anchor.y;
}

void Grapple::RewardPerfectRelease(const Anchor& anchor) {
    constexpr Vector2 Boost{1.06f, 1.14f};
    constexpr float FastestDive = 1400;
    constexpr int Points = 14;
    constexpr float CooldownSeconds = 0.35f;

    Player& player = _run.player;
    player.vx *= Boost.x;
    player.vy = std::min(player.vy * Boost.y, FastestDive);
    _lastPerfectAnchorId = anchor.id;
    _perfectCooldown = CooldownSeconds;
    _run.Emit(SimEventKind::PerfectRelease, player, {.amount = _scoring.AwardBonus(Points)});
}

float Grapple::Wear() const {
    return Clamp01(_run.difficulty / FullWearDifficulty);
}

} // namespace tendrio::game
