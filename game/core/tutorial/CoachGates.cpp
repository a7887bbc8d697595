/*
 * Keeps the state of the tutorial's beats and of the one gate that can be open. Beats fire by
 * depth or as follow-ons, a beat with a requirement opens a gate, and reported player actions fill
 * it until it closes. Progress is announced through the run's events, and the beat index only
 * moves forward, so a rewind does not fire a beat twice.
 */
#include "game/core/tutorial/CoachGates.h"

#include <utility>

#include "game/core/tutorial/AuthoredLevelSource.h"
#include "platform/base/Strings.h"

namespace tendrio::game {

void CoachGates::CheckCleared() {
    if (!InUnclearedPrefix() || _run.player.y < _prefix->HandoffY()) return;
    _cleared = true;
    _run.Emit(SimEventKind::AuthoredPrefixCleared, _run.player, {.value = _rescues, .flag = _grappled});
}

void CoachGates::FireReachedBeats() {
    // A fast fall can pass several beats in one step, and the loop handles them in order of depth.
    while (_nextBeat < _prefix->BeatCount() && _run.player.y >= _prefix->BeatAt(_nextBeat).y) {
        const int index = _nextBeat++;
        const LevelDefinition::Beat& beat = _prefix->BeatAt(index);
        if (!IsBlank(beat.textKey) || !IsBlank(beat.fallbackText)) FireBeat(index);
    }
}

void CoachGates::NotePrefixAction(BeatRequirement action) {
    if (!GateOpen() || GateBeat().requirement != action) return;
    // With a need of 2, the first matching action only counts and the second closes the gate.
    if (++_gate.have < _gate.need) return;

    // CloseGate overwrites the beat index, which the follow-on check still needs.
    const int satisfied = _gate.beat;
    CloseGate(true);
    FireFollowOnBeat(satisfied);
}

void CoachGates::NoteGrapple(bool freshAnchor) {
    NotePrefixAction(BeatRequirement::Grapple);
    if (freshAnchor) NotePrefixAction(BeatRequirement::Chain);
    _grappled = true;
}

const LevelDefinition::Beat& CoachGates::GateBeat() const {
    return _prefix->BeatAt(_gate.beat);
}

// Only the action count starts over; the deadline and the failed attempts stay.
void CoachGates::RetryGate() {
    _gate.have = 0;
    _run.Emit(SimEventKind::CoachBeatRetry, _run.player, {.value = _gate.beat});
}

// The event is sent for a waived or failed gate too; its flag tells whether the player did the
// action.
void CoachGates::CloseGate(bool actionDone) {
    const int beat = std::exchange(_gate.beat, NoGate);
    _run.Emit(SimEventKind::CoachBeatSatisfied, _run.player, {.value = beat, .flag = actionDone});
}

void CoachGates::RestartStallWatch() {
    _patience.stall = 0;
    _patience.deepestY = _run.player.y;
}

bool CoachGates::SafetyNetActive() const {
    return _prefix && _prefix->Level().safetyNet && _run.player.y < _prefix->HandoffY();
}

void CoachGates::CountRescue(SimEventKind kind) {
    _run.Emit(kind, _run.player, {.value = ++_rescues});
}

void CoachGates::FireBeat(int index) {
    const LevelDefinition::Beat& beat = _prefix->BeatAt(index);
    const bool opensGate = beat.requirement != BeatRequirement::None && !_retired;
    if (opensGate) {
        // Replaces the whole gate, so counts and failed attempts start from zero.
        _gate = {.beat = index,
                 .need = LevelDefinition::RequiredCount(beat),
                 .deadlineY = LevelDefinition::DeadlineY(beat, NextBeatY(index))};
        _patience.stall = 0;
    }
    _run.Emit(SimEventKind::CoachBeat, _run.player,
              {.amount = _prefix->Level().BeatSeconds(beat), .value = index, .flag = opensGate});
}

void CoachGates::FireFollowOnBeat(int justSatisfied) {
    // If the hero already fell past the next beat, it has fired by depth and must not fire again.
    const bool isNext = _nextBeat == justSatisfied + 1 && _nextBeat < _prefix->BeatCount();
    if (isNext && _prefix->BeatAt(_nextBeat).followsPrevious) FireBeat(_nextBeat++);
}

float CoachGates::NextBeatY(int index) const {
    // The last beat has no successor, so the handoff depth bounds its deadline.
    return index + 1 < _prefix->BeatCount() ? _prefix->BeatAt(index + 1).y : _prefix->HandoffY();
}

} // namespace tendrio::game
