/*
 * Runs the tutorial's prefix step by step: it fires the beats reached, judges the open gate,
 * offers help and checks for the end. CoachGates holds the gate and the patience timers, and the
 * coach decides from them when to rewind, retry or give up. The same cue that is shown to the
 * player also drives the help, so the assist timers advance only for what is being asked.
 */
#include "game/core/tutorial/Coach.h"

#include <algorithm>

#include "game/core/config/GameConfig.h"
#include "game/core/sim/Queries.h"
#include "game/core/sim/hero/Grapple.h"
#include "game/core/sim/setbacks/RewindReplay.h"
#include "game/core/tutorial/AuthoredLevelSource.h"
#include "game/core/tutorial/CoachGates.h"

namespace tendrio::game {
namespace {

/// The coach waits this long before it steps in, so that the player sees the moment.
constexpr float AssistBeatSeconds = 0.35f;
/// A player who hangs on for this long is no longer asked to let go.
constexpr float AssistHangSeconds = 5;

} // namespace

void Coach::FollowPrefix(float dt) {
    _gates.FireReachedBeats();
    TickGate(dt);
    TickAssist(dt);
    _gates.CheckCleared();
}

CoachPointer Coach::ReachCue(const auto* item) const {
    return item ? CoachPointer{CoachCue::Reach, item->x, item->y} : NoCue();
}

// Gives no cue while a rewind runs, so the hang and assist timers fall back to zero then.
CoachPointer Coach::CurrentCue() const {
    if (!_gates.GateOpen() || _rewind.Active() || _run.State != GameState::Playing) return NoCue();

    const auto starCost = [this](const Star& star) { return star.collected ? Ineligible : CostIfAhead(star.y); };
    const auto& held = _run.player.attached;
    switch (_gates.GateBeat().requirement) {
        case BeatRequirement::Star: return ReachCue(Cheapest(_run.stars, starCost));
        case BeatRequirement::Shield: return ReachCue(NearestPickupBelow(PowerupKind::Shield));
        case BeatRequirement::Spin: return held ? CoachPointer{CoachCue::Hold, held->x, held->y} : GrappleCue();
        default: return held ? CoachPointer{CoachCue::Release, held->x, held->y, true} : GrappleCue();
    }
}

// Only new depth counts as progress. With a deepest point of 1000, reaching 1001 changes nothing
// while 1003 restarts the watch, so swinging in place still runs into the timeout.
bool Coach::WatchForStall(float dt) {
    constexpr float LeastProgress = 2;
    constexpr float ShortestTimeout = 3;

    CoachGates::Patience& timers = _gates.Timers();
    timers.stall += dt;
    if (_run.player.y > timers.deepestY + LeastProgress) _gates.RestartStallWatch();
    return timers.stall >= std::max(_gates.Prefix()->Level().gateTimeoutSeconds, ShortestTimeout);
}

void Coach::TickGate(float dt) {
    const bool stalled = WatchForStall(dt);
    if (_gates.GateOpen()) {
        if (stalled || _run.player.y >= _gates.OpenGate().deadlineY) FailAttempt(stalled);
    } else if (stalled && !_gates.Retired()) {
        // Without a gate a stall leads back to the last anchor above the hero, until the coach has
        // retired.
        _rewind.RewindToBeat(_run.player.y);
    }
}

void Coach::FailAttempt(bool stalled) {
    const LevelDefinition::Beat& beat = _gates.GateBeat();
    _gates.CountFailedAttempt();
    // The failure is counted before the test, so a limit of 3 allows two retries and the third
    // failure closes the gate. A limit of zero or less means endless retries.
    if (beat.maxAttempts <= 0 || _gates.OpenGate().failedAttempts < beat.maxAttempts) {
        _rewind.RewindToBeat(beat.y);
        _gates.RetryGate();
        return;
    }

    // A stalled hero still needs the rewind to get moving; one that passed the deadline is falling
    // on and only gets a fresh stall timer.
    if (stalled) {
        _rewind.RewindToBeat(beat.y);
    } else {
        _gates.Timers().stall = 0;
    }
    _gates.CloseGate(false);
}

// Helps in two ways: a release is waived by closing the gate, and a grab is done for the player
// with the gate left open. Either condition must hold without a break for the short wait, so a
// player who just hangs on is let off after about 5 + 0.35 seconds, even with no failed try.
void Coach::TickAssist(float dt) {
    const CoachPointer pointer = CurrentCue();
    CoachGates::Patience& timers = _gates.Timers();
    timers.hang = pointer.cue == CoachCue::Release ? timers.hang + dt : 0;

    const int tries = std::max(_run.Config().runStart.ftueTriesBeforeAssist, 1);
    const bool outOfTries = _gates.OpenGate().failedAttempts >= tries;
    const bool waiveRelease = pointer.cue == CoachCue::Release && (outOfTries || timers.hang >= AssistHangSeconds);
    const bool grab = pointer.cue == CoachCue::Hold && outOfTries && pointer.ready;
    timers.assist = waiveRelease || grab ? timers.assist + dt : 0;
    if (timers.assist < AssistBeatSeconds) return;

    _gates.RestartAssistTimers();
    // Once retired, later beats are still shown but open no gate.
    _gates.Retire();
    if (grab) {
        GrabForPlayer();
    } else {
        _gates.CloseGate(false);
    }
}

void Coach::GrabForPlayer() {
    _run.pointerHeld = true;
    _grapple.AttachHook();
    // The hook may find nothing to hold, and then no help is reported.
    if (_run.player.attached) _run.Emit(SimEventKind::CoachAssisted, *_run.player.attached);
}

CoachPointer Coach::NoCue() const {
    return {CoachCue::None, _run.player.x, _run.player.y};
}

CoachPointer Coach::GrappleCue() const {
    if (const auto target = _grapple.NearestAnchor()) {
        // An anchor in reach is ready unless the hero is stunned. The farther one below is only
        // pointed at, so it never triggers the automatic grab.
        return {CoachCue::Hold, target->x, target->y, _run.player.stunRemaining <= 0};
    }
    const Anchor* next = NextAnchorBelow();
    return next ? CoachPointer{CoachCue::Hold, next->x, next->y} : NoCue();
}

// The raw pointer is valid only as long as the run keeps that anchor.
const Anchor* Coach::NextAnchorBelow() const {
    return CheapestShared(_run.anchors, [this](const Anchor& anchor) { return CostIfAhead(anchor.y); }).get();
}

const Powerup* Coach::NearestPickupBelow(PowerupKind kind) const {
    return Cheapest(_run.powerups, [&](const Powerup& powerup) {
        return powerup.collected || powerup.kind != kind ? Ineligible : CostIfAhead(powerup.y);
    });
}

float Coach::CostIfAhead(float y) const {
    constexpr float StillAheadWithin = 40;
    // The depth itself is the cost, so the shallowest wins. For a hero at 1000, something at 965
    // still counts and something at 950 does not.
    return y >= _run.player.y - StillAheadWithin ? y : Ineligible;
}

} // namespace tendrio::game
