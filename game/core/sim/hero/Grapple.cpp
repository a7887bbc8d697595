/*
 * Runs the rope from grab to release. `AttachHook` picks an anchor and `AttachTo` stores it on the
 * player; `Constrain` then shortens the rope and corrects position and velocity until
 * `ReleaseHook` detaches. Combo and bonuses go through the scoring object, turns through the spin
 * tracker, and both ends of a grab report to the tutorial gates.
 */
#include "game/core/sim/hero/Grapple.h"

#include <algorithm>

#include "game/core/sim/Queries.h"
#include "game/core/sim/Scoring.h"
#include "game/core/sim/hero/HeroPhysics.h"
#include "game/core/sim/hero/SpinTracker.h"
#include "game/core/tutorial/CoachGates.h"
#include "platform/base/Math.h"

namespace tendrio::game {

using namespace HeroPhysics;

std::shared_ptr<Anchor> Grapple::NearestAnchor() const {
    constexpr float GraceAboveView = 90;
    constexpr float GraceBelowView = 120;

    const float reach = Reach(_run.difficulty);
    return CheapestShared(_run.anchors, [&](const Anchor& anchor) {
        const float screenY = anchor.y - _run.cameraY;
        if (screenY < -GraceAboveView || screenY > _run.viewH + GraceBelowView) return Ineligible;
        const float distance = DistanceBetween(anchor, _run.player);
        // The cost, not plain distance, decides. A used anchor 200 away and 100 above costs 200 +
        // 18 + 85 = 303, so a fresh one 280 away and below wins at 255.
        return distance > reach ? Ineligible : GrabCost(distance, anchor.y - _run.player.y, anchor.used);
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
    Player& player = _run.player;
    // Read before `used` is set below, or no grab would ever count as fresh. The combo is also
    // raised before the event that carries it.
    const bool fresh = !anchor->used;
    if (earned && fresh) _scoring.AddCombo();
    player.attached = anchor;
    player.grappleHoldTime = 0;
    anchor->used = true;
    if (earned) _gates.NoteGrapple(fresh);

    const float distance = DistanceBetween(*anchor, player);
    // A grab closer than the shortest rope leaves slack, so the hero isn't pushed outward.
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
        // Judged first, on the speed and hold time of the release itself, because the reward
        // changes the velocity. The anchor is needed until the spin is settled, so detaching comes
        // last.
        if (IsPerfectRelease(*player.attached)) RewardPerfectRelease(*player.attached);
        _spin.LetGo(*player.attached);
    } else {
        player.DropSpin();
    }
    if (byPlayer) _gates.NotePrefixAction(BeatRequirement::Release);
    _run.Emit(SimEventKind::HookReleased, player);
    player.Detach();
}

void Grapple::HoldOnRope(float dt) {
    Player& player = _run.player;
    const Anchor& anchor = *player.attached;
    player.ropeLength = ReeledIn(player.ropeLength, _run.difficulty, dt);
    player.grappleHoldTime += dt;

    const float distance = DistanceBetween(player, anchor);
    // A slack rope does nothing. Past this check the distance exceeds the reeled length, which is
    // at least 82, so the division below can't be by zero.
    if (distance <= player.ropeLength) return;
    const Vector2 outward{(player.x - anchor.x) / distance, (player.y - anchor.y) / distance};
    player.x = anchor.x + outward.x * player.ropeLength;
    player.y = anchor.y + outward.y * player.ropeLength;

    // A taut rope leaves only the motion along its circle.
    const float swing = (outward.x * player.vy - outward.y * player.vx) * SwingKept;
    // Directly below the anchor, with `vx` 100 and `vy` 300, the swing is -99.9: the hero keeps
    // 99.9 sideways and loses the fall.
    player.vx = -outward.y * swing;
    player.vy = outward.x * swing;
}

bool Grapple::IsPerfectRelease(const Anchor& anchor) const {
    constexpr float ShortestHold = 0.14f;
    constexpr float SlowestDive = 360;

    const Player& player = _run.player;
    // Remembering the last rewarded anchor stops repeated grabs of one anchor from earning the
    // bonus twice in a row.
    const bool allowed = player.stunRemaining <= 0 && _perfectCooldown <= 0 && anchor.id != _lastPerfectAnchorId;
    const bool diving = IsDiving({player.vx, player.vy}, SlowestDive);
    return allowed && diving && player.grappleHoldTime >= ShortestHold && player.y > anchor.y;
}

void Grapple::RewardPerfectRelease(const Anchor& anchor) {
    constexpr int Points = 14;
    constexpr float CooldownSeconds = 0.35f;

    Player& player = _run.player;
    const Vector2 boosted = Boosted({player.vx, player.vy});
    player.vx = boosted.x;
    player.vy = boosted.y;
    _lastPerfectAnchorId = anchor.id;
    _perfectCooldown = CooldownSeconds;
    _run.Emit(SimEventKind::PerfectRelease, player, {.amount = _scoring.AwardBonus(Points)});
}

} // namespace tendrio::game
