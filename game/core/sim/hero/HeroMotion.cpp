/*
 * Advances the hero by one step. `Fall` applies forces, moves the hero, and only then lets the
 * rope and the walls correct the result; `Rocket` sets the velocity outright and uses no rope,
 * wind or drag. Both share the wall bounce and the trail, whose timer carries over from step to
 * step.
 */
#include "game/core/sim/hero/HeroMotion.h"

#include <algorithm>
#include <cmath>

#include "game/core/config/GameConfig.h"
#include "game/core/sim/TunedValues.h"
#include "game/core/sim/hero/Grapple.h"
#include "game/core/sim/hero/SpinTracker.h"
#include "platform/base/Math.h"

namespace tendrio::game {

using namespace HeroPhysics;

void HeroMotion::Fall(float dt) {
    constexpr float RollRadius = 95;

    Player& player = _run.player;
    ApplyForces(dt);
    player.x += player.vx * dt;
    player.y += player.vy * dt;
    // The rope comes after the move, so it corrects the new position, and the spin is then tracked
    // from where the hero really is.
    _grapple.Constrain(dt);
    _spin.Track();
    // The rebound is based on the sideways speed that the rope left. Touching a wall here costs
    // the combo, unlike in `Rocket`.
    if (BounceOffWalls(WallRestitution * std::abs(player.vx))) _run.combo = 0;
    player.spin += player.vx / RollRadius * dt;
    UpdateTrail(dt);
}

void HeroMotion::Rocket(float dt) {
    constexpr float RollRadius = 55;

    Player& player = _run.player;
    const StarModeConfig& config = _run.Config().starMode;
    player.vx = Sign(player.vx) * config.lateralSpeed;
    player.vy = config.speed;
    player.x += player.vx * dt;
    player.y += player.vy * dt;
    BounceOffWalls(config.lateralSpeed);
    player.spin += player.vx / RollRadius * dt;
    UpdateTrail(dt);
}

void HeroMotion::UpdateTrail(float dt) {
    constexpr float PointInterval = 1.0f / 60;
    constexpr std::size_t MostPoints = 22;
    constexpr float FadePerSecond = 4.4f;

    std::vector<TrailPoint>& trail = _run.player.trail;
    _trailTimer += dt;
    if (_trailTimer >= PointInterval) {
        // Subtracting keeps the remainder, so the spacing doesn't drift, though a call adds one
        // point at most.
        _trailTimer -= PointInterval;
        trail.insert(trail.begin(), {_run.player.x, _run.player.y});
        if (trail.size() > MostPoints) trail.pop_back();
    }
    for (TrailPoint& point : trail) point.life -= FadePerSecond * dt;
    while (!trail.empty() && trail.back().life <= 0) trail.pop_back();
}

void HeroMotion::ApplyForces(float dt) {
    Player& player = _run.player;
    player.vy = FallSpeedAfter(player.vy, _run.difficulty, dt);
    player.vx += WindAcceleration() * dt;
    // The exponent makes drag independent of step length: a 60th of a second is two periods and
    // keeps 0.997 squared, about 0.994.
    player.vx *= _sidewaysDrag.KeptAfter(DragPeriodsPerSecond * dt);
    player.vy *= _fallDrag.KeptAfter(DragPeriodsPerSecond * dt);
}

float HeroMotion::WindAcceleration() const {
    constexpr float RisesFromDifficulty = 6;
    constexpr float FullFromDifficulty = 22;

    const float strength =
        InverseLerp(RisesFromDifficulty, FullFromDifficulty, _run.difficulty) * _tuned.WindMaxAccel();
    if (strength <= 0) return 0;
    // The sine of depth makes the wind change sides as the hero descends.
    return strength * Sin(TwoPi * _run.player.y / std::max(1.0f, _run.Config().wind.altitudePeriod));
}

bool HeroMotion::BounceOffWalls(float reboundSpeed) {
    Player& player = _run.player;
    const float left = player.radius + WallMargin;
    const float right = _run.viewW - player.radius - WallMargin;
    if (player.x >= left && player.x <= right) return false;

    // Taken before the velocity is overwritten, since the event reports the speed of impact.
    const float impactSpeed = std::abs(player.vx);
    player.vx = player.x < left ? reboundSpeed : -reboundSpeed;
    player.x = Clamp(player.x, left, right);
    _run.Emit(SimEventKind::WallBounce, player, {.amount = impactSpeed});
    return true;
}

} // namespace tendrio::game
