/*
 * Opens a run in one of two ways, both ending in BeginPlay. The hanging start ropes the hero to
 * the first anchor, and Tick sways it there as a pendulum until Drop turns the sway into launch
 * speed. Without that flag, Tick runs the countdown down to zero instead.
 */
#include "game/core/sim/hero/StartSequence.h"

#include <algorithm>
#include <cmath>

#include "game/core/config/GameConfig.h"
#include "game/core/sim/TunedValues.h"
#include "game/core/sim/hero/SpinTracker.h"
#include "platform/base/Math.h"

namespace tendrio::game {

void StartSequence::SpawnHero() {
    constexpr float StartY = 190;
    constexpr float WideView = 500;

    const float push = _run.viewW < WideView ? 95 : 120;
    _run.player = {.x = _run.viewW / 2, .y = StartY, .vx = push, .vy = 45, .alive = true, .startY = StartY};
}

void StartSequence::BeginHangingStart() {
    _run.countdownRemaining = 0;
    _run.State = GameState::Starting;
    // With no anchor to hang from, the zeroed countdown lets the next Tick begin play, provided
    // hangingStart is not set.
    if (_run.anchors.empty()) return;

    _run.hangingStart = true;
    _run.hangTime = 0;
    Player& player = _run.player;
    player.Halt();
    player.attached = _run.anchors.front();
    player.attached->used = true;
    player.ropeLength = _tuned.HangRopeLength();
    ApplyHangPose();
    _spin.Grab(*player.attached);
}

void StartSequence::Tick(float dt) {
    if (_run.hangingStart) {
        _run.hangTime += dt;
        ApplyHangPose();
    } else {
        TickCountdown(dt);
    }
}

void StartSequence::Drop() {
    if (_run.State != GameState::Starting || !_run.hangingStart) return;

    Player& player = _run.player;
    const RunStartConfig& config = _run.Config().runStart;
    // Time derivative of the angle in ApplyHangPose, times the rope length, so the drop carries on
    // the sway. It peaks at mid-swing and is zero at either end: rope 100, period 2 s and 10
    // degrees give about 55 at hangTime 0.
    const float swaySpeed = player.ropeLength * SwayRate() * SwayAmplitude() * std::cos(SwayRate() * _run.hangTime);
    player.Detach();
    player.DropSpin();
    player.vx = swaySpeed + config.dropLaunchVx;
    player.vy = config.dropLaunchVy;
    // Distance is counted from startY, so it moves to where the fall really begins.
    player.startY = player.y;
    _run.hangingStart = false;
    _run.Emit(SimEventKind::StartDetach);
    BeginPlay();
}

void StartSequence::ApplyHangPose() {
    Player& player = _run.player;
    if (!player.attached) return;
    const float angle = SwayAmplitude() * std::sin(SwayRate() * _run.hangTime);
    player.x = player.attached->x + player.ropeLength * std::sin(angle);
    player.y = player.attached->y + player.ropeLength * std::cos(angle);
}

void StartSequence::TickCountdown(float dt) {
    const float goAt = _run.Config().runStart.dropSeconds;
    const float before = _run.countdownRemaining;
    const float now = _run.countdownRemaining = std::max(0.0f, before - dt);
    // A tick marks a crossed whole second: 2.01 to 1.99 changes the ceiling from 3 to 2. At or
    // below goAt the go event takes over.
    if (CeilToInt(before) != CeilToInt(now) && now > goAt) _run.Emit(SimEventKind::CountdownTick);
    if (before > goAt && now <= goAt) _run.Emit(SimEventKind::CountdownGo);
    if (now <= 0) BeginPlay();
}

void StartSequence::BeginPlay() {
    _run.State = GameState::Playing;
    _run.Emit(SimEventKind::CountdownFinished);
}

float StartSequence::SwayRate() const {
    constexpr float ShortestPeriod = 0.05f;
    return TwoPi / std::max(ShortestPeriod, _run.Config().runStart.hangSwaySeconds);
}

float StartSequence::SwayAmplitude() const {
    return _run.Config().runStart.hangSwayDegrees * Deg2Rad;
}

} // namespace tendrio::game
