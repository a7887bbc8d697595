/*
 * Banks bottles until a set is complete, then launches the hero downwards, swollen and smashing
 * hazards on touch. Start sets the clock and velocity, Tick derives the hero's size from the
 * clock, and a bottle taken meanwhile lengthens the run. Tick does not end the mode itself: the
 * caller chooses End, which eases the hero back into normal play, or Cancel, which just resets.
 */
#include "game/core/sim/pickups/StarMode.h"

#include <algorithm>

#include "game/core/config/GameConfig.h"
#include "game/core/level/LevelGenerator.h"
#include "game/core/sim/Queries.h"
#include "game/core/sim/Scoring.h"
#include "game/core/sim/TunedValues.h"
#include "game/core/sim/hero/ChaseCamera.h"
#include "game/core/sim/hero/Grapple.h"
#include "platform/base/Math.h"

namespace tendrio::game {

void StarMode::CollectBottle(const Powerup& bottle) {
    const int needed = _tuned.BottlesNeeded();
    // During star mode the increment is skipped, so the bottle reports a full set and nothing is
    // banked toward the next one.
    const int banked = _run.starMode ? needed : std::min(++_run.bottlesHeld, needed);
    const bool complete = banked == needed;
    _run.Emit(SimEventKind::BottlePickup, bottle,
              {.amount = static_cast<float>(needed), .value = banked, .flag = complete});
    if (_run.starMode) {
        Extend(bottle);
    } else if (complete) {
        Start();
    }
}

void StarMode::Start() {
    _run.bottlesHeld = 0;
    _run.starMode = true;
    _run.starModeSize01 = 0;
    _run.starModeTotal = _run.starModeRemaining = Seconds();
    _scoring.OpenStarModeBudget();

    Player& player = _run.player;
    const StarModeConfig& config = _run.Config().starMode;
    _grapple.ReleaseHook(false);
    player.stunRemaining = 0;
    player.DropSpin();
    // Written after the hook is released, so the launch velocity replaces whatever speed the hero
    // had.
    player.vx = _run.TowardMiddle(player.x) * config.lateralSpeed;
    player.vy = config.speed;
    _camera.BeginStarMode();
    _run.Emit(SimEventKind::StarModeStarted, player, {.amount = _run.starModeTotal});
}

void StarMode::Tick(float dt) {
    constexpr float ShortestSwell = 0.01f;

    const StarModeConfig& config = _run.Config().starMode;
    _run.starModeRemaining = std::max(0.0f, _run.starModeRemaining - dt);
    const float grown = (_run.starModeTotal - _run.starModeRemaining) / std::max(ShortestSwell, config.growSeconds);
    const float unshrunk = _run.starModeRemaining / std::max(ShortestSwell, config.shrinkSeconds);
    // The smaller share wins, giving a swell, a plateau and a shrink. For a total of 6 s, growing
    // over 0.5 and shrinking over 1, the share is 0.5 after 0.25 s, 1 in the middle and 0.3 with
    // 0.3 s left.
    _run.starModeSize01 = SmoothStep(0, 1, std::min(grown, unshrunk));
    _run.player.radius = Player::BaseRadius * Lerp(1, std::max(1.0f, config.radiusScale), _run.starModeSize01);
}

void StarMode::SmashHazards() {
    EraseFromEndIf(_run.hazards, [this](const auto& hazard) {
        if (!hazard->StarModeOverlaps(_run.player)) return false;
        _scoring.AwardSmash(SimEventKind::StarModeSmash, *hazard, _run.Config().starMode.smashScore);
        return true;
    });
}

void StarMode::End() {
    constexpr float FastestSideways = 260;
    constexpr float ProtectionSeconds = 0.6f;

    Cancel();
    Player& player = _run.player;
    player.vx = Clamp(player.vx, -FastestSideways, FastestSideways);
    // Positive y is down, so min caps a fast fall and leaves upward motion alone.
    player.vy = std::min(player.vy, _run.Config().starMode.exitFallSpeed);
    _run.invulnTimer = std::max(_run.invulnTimer, ProtectionSeconds);
    // The camera is slowed with the hero, or it would run on ahead at rocket speed.
    _run.cameraVelocity = std::min(_run.cameraVelocity, player.vy);
    _run.Emit(SimEventKind::StarModeEnded, player);

    _level.Hazards().GrantHazardReprieve(_tuned.SafeScoreAfterEnergy());
    _level.Pickups().GrantCooldown(PowerupKind::Bottle, _run.Config().safeWindows.energyCooldownScore);
    if (!player.attached) AutoAttach();
}

void StarMode::Cancel() {
    _run.starMode = false;
    _run.starModeRemaining = 0;
    _run.starModeSize01 = 0;
    _run.player.radius = Player::BaseRadius;
}

// Adding the same time to both values leaves the elapsed time unchanged, so the hero does not
// swell afresh.
void StarMode::Extend(const Powerup& bottle) {
    _run.starModeRemaining += Seconds();
    _run.starModeTotal += Seconds();
    _scoring.ExtendStarModeBudget();
    _run.Emit(SimEventKind::StarModeExtended, bottle, {.amount = Seconds()});
}

void StarMode::AutoAttach() {
    constexpr float TooClose = 40;
    constexpr float AboveCost = 260;

    const auto target = CheapestShared(_run.anchors, [this](const Anchor& anchor) {
        const float distance = DistanceBetween(anchor, _run.player);
        if (distance < TooClose || distance > _run.Config().starMode.exitGrabRange) return Ineligible;
        // Anchors below are preferred: one 100 above costs 360 and loses to one 300 below.
        return anchor.y < _run.player.y ? distance + AboveCost : distance;
    });
    // With no anchor in range the hero simply goes on falling.
    if (target) _grapple.AttachTo(target, false);
}

float StarMode::Seconds() const {
    constexpr float Shortest = 0.5f;
    return std::max(Shortest, _run.Config().starMode.seconds);
}

} // namespace tendrio::game
