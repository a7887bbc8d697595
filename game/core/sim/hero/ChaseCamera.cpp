/*
 * Sets the run's camera depth and speed, by a speed-limited chase in normal play and by a
 * shrinking offset from a fixed framing in star mode. `BeginStarMode` must run before the first
 * star-mode update, as it measures that offset from the current view. Both paths store the camera
 * velocity, so the chase resumes from the speed that star mode left.
 */
#include "game/core/sim/hero/ChaseCamera.h"

#include <algorithm>
#include <cmath>

#include "game/core/config/GameConfig.h"
#include "platform/base/Math.h"

namespace tendrio::game {

void ChaseCamera::UpdateCamera(float dt) {
    if (_run.starMode) {
        RideWithStarMode(dt);
    } else {
        Chase(dt);
    }
}

void ChaseCamera::BeginStarMode() {
    _starModeOffset = _run.cameraY - StarModeCameraMark();
}

void ChaseCamera::Spectate(float depth, float dt) {
    constexpr float ClosingPerSecond = 3.5f;

    const float move = Clamp01(ClosingPerSecond * dt) * (depth - SpectatorFrame * _run.viewH - _run.cameraY);
    // The level is generated down to the camera, so a wild depth must not take it far in one go.
    _run.cameraY += Clamp(move, -_run.viewH, _run.viewH);
}

void ChaseCamera::Chase(float dt) {
    constexpr float SpeedPerLag = 2.15f;
    constexpr float FastestRise = 60;

    const float lag = _run.player.y - HeroFrame * _run.viewH - _run.cameraY;
    // At difficulty 10 and a lag of 400, the limit is 235 + 150 + 200 = 585, which cuts the wanted
    // 860.
    const float fastestFall = 235 + 15 * _run.difficulty + Clamp(0.5f * lag, 0, 510);
    const float wantedSpeed = Clamp(SpeedPerLag * lag, -FastestRise, fastestFall);
    _run.cameraVelocity += (1 - _speedGap.KeptAfter(dt)) * (wantedSpeed - _run.cameraVelocity);
    _run.cameraY = std::max(0.0f, _run.cameraY + _run.cameraVelocity * dt);
}

void ChaseCamera::RideWithStarMode(float dt) {
    constexpr float SettledWithin = 0.5f;

    _starModeOffset -= (1 - _glide.KeptAfter(dt)) * _starModeOffset;
    if (std::abs(_starModeOffset) < SettledWithin) _starModeOffset = 0;

    const float before = _run.cameraY;
    _run.cameraY = std::max(0.0f, StarModeCameraMark() + _starModeOffset);
    // A zero step keeps the old velocity instead of dividing by zero.
    if (dt > 0) _run.cameraVelocity = (_run.cameraY - before) / dt;
}

float ChaseCamera::StarModeCameraMark() const {
    return _run.player.y - _run.viewH * Clamp01(_run.Config().starMode.cameraFrame);
}

} // namespace tendrio::game
