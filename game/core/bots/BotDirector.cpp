/*
 * Runs a rival bot through three phases, Waiting, Racing and Leaving, and returns a signal on the
 * steps where the driver must act. Reset arms the first spawn, then Tick hands each step to the
 * handler of the current phase. A gap or a reported crash leads through BeginExit to Leaving,
 * whose end sets the next spawn score and starts the wait again. Reset does not reseed the
 * generator behind Jitter, so later runs continue its sequence.
 */
#include "game/core/bots/BotDirector.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tendrio::game {
namespace {

/// Counts up while the bot is out of range and back down while it is not.
bool PatienceRunsOut(float& timer, bool outOfRange, float dt, float patience) {
    // Time in range drains the timer as fast as it filled: with a patience of 5, 4 s out and 1 s
    // in leave 3, so 2 s more out end it.
    timer = outOfRange ? timer + dt : std::max(timer - dt, 0.0f);
    return outOfRange && timer >= patience;
}

} // namespace

BotDirector::BotDirector(BotConfig cfg, int seed) : _cfg(std::move(cfg)), _rng(seed) {}

void BotDirector::Reset() {
    _phase = BotPhase::Waiting;
    _exit = BotExit::None;
    _timers = {};
    _isOpeningBot = false;
    _openingPending = _cfg.spawnAtRunStart;
    _nextSpawnScore = _openingPending ? 0 : _cfg.firstSpawnScore + Jitter(_cfg.spawnJitter);
}

BotSignal BotDirector::Tick(float dt, float score, float gapScore, bool suspended) {
    if (_phase == BotPhase::Waiting) return TickWaiting(score);
    if (_phase == BotPhase::Racing) return TickRacing(dt, gapScore, suspended);
    return TickLeaving(dt, score);
}

BotSignal BotDirector::BeginExit(BotExit why) {
    _phase = BotPhase::Leaving;
    _exit = why;
    _timers.leaving = 0;
    return BotSignal::BeginExit;
}

BotSignal BotDirector::NotifyCrashed() {
    // A crash while already leaving is ignored, or it would restart the leaving clock.
    return _phase == BotPhase::Racing ? BeginExit(BotExit::Crashed) : BotSignal::None;
}

void BotDirector::Abandon(float score) {
    if (_phase == BotPhase::Waiting) return;
    _exit = BotExit::None;
    AwaitNextBot(score);
}

BotSignal BotDirector::TickWaiting(float score) {
    if (score < _nextSpawnScore) return BotSignal::None;
    _phase = BotPhase::Racing;
    _exit = BotExit::None;
    _isOpeningBot = std::exchange(_openingPending, false);
    _timers = {.settleLeft = _cfg.settleSeconds};
    return BotSignal::Spawn;
}

BotSignal BotDirector::TickRacing(float dt, float gapScore, bool suspended) {
    if (_timers.settleLeft > 0) {
        _timers.settleLeft -= dt;
        return BotSignal::None;
    }
    if (!suspended && std::abs(gapScore) >= _cfg.hardGapScore) {
        return BeginExit(gapScore > 0 ? BotExit::PulledAhead : BotExit::LeftBehind);
    }

    // Suspension makes both false, so the timers drain instead of standing still.
    const bool ahead = !suspended && gapScore > _cfg.leadGapScore;
    const bool behind = !suspended && gapScore < -_cfg.trailGapScore;
    if (PatienceRunsOut(_timers.ahead, ahead, dt, _cfg.patienceSeconds)) return BeginExit(BotExit::PulledAhead);
    if (PatienceRunsOut(_timers.behind, behind, dt, _cfg.patienceBehindSeconds)) return BeginExit(BotExit::LeftBehind);
    return BotSignal::None;
}

BotSignal BotDirector::TickLeaving(float dt, float score) {
    _timers.leaving += dt;
    if (_timers.leaving < (_exit == BotExit::Crashed ? _cfg.crashHoldSeconds : _cfg.exitSeconds))
        return BotSignal::None;
    // `_exit` is kept, so Exit() still tells why the bot left until the next spawn or Reset.
    AwaitNextBot(score);
    return BotSignal::Remove;
}

void BotDirector::AwaitNextBot(float score) {
    _phase = BotPhase::Waiting;
    _timers = {};
    _nextSpawnScore = score + _cfg.respawnStep + Jitter(_cfg.respawnJitter);
}

float BotDirector::Jitter(float range) {
    return std::max(range, 0.0f) * _rng.Value();
}

} // namespace tendrio::game
