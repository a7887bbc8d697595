#pragma once

#include "game/core/sim/RunState.h"
#include "game/core/tutorial/LevelDefinition.h"

namespace tendrio::game {

class AuthoredLevelSource;

/// The progress of a run through its authored prefix: which beats have fired, the gate that waits for an action,
/// and the safety net. The mechanics report to it and `Coach` acts on it. Without a prefix it stays idle.
class CoachGates {
public:
    static constexpr int NoGate = -1;

    struct Gate {
        int beat = NoGate;
        int have = 0;
        int need = 0;
        int failedAttempts = 0;
        float deadlineY = 0;
    };

    /// How long the player has been going nowhere, in seconds. Whatever sets the hero down anew restarts them.
    struct Patience {
        float assist = 0;
        float hang = 0;
        float stall = 0;
        float deepestY = 0;
    };

    /// `prefix` is null when the run has no authored opening.
    CoachGates(RunState& run, const AuthoredLevelSource* prefix) : _run(run), _prefix(prefix) {}

    const AuthoredLevelSource* Prefix() const { return _prefix; }
    bool InUnclearedPrefix() const { return _prefix && !_cleared; }
    bool Cleared() const { return _cleared; }
    void CheckCleared();

    void FireReachedBeats();
    void NotePrefixAction(BeatRequirement action);
    void NoteGrapple(bool freshAnchor);

    bool GateOpen() const { return _gate.beat != NoGate; }
    const Gate& OpenGate() const { return _gate; }
    /// The beat of the open gate.
    const LevelDefinition::Beat& GateBeat() const;
    void CountFailedAttempt() { ++_gate.failedAttempts; }
    void RetryGate();
    void CloseGate(bool actionDone);
    /// After an assist no gate opens again.
    void Retire() { _retired = true; }
    bool Retired() const { return _retired; }

    Patience& Timers() { return _patience; }
    void RestartAssistTimers() { _patience.assist = _patience.hang = 0; }
    void RestartStallWatch();

    bool SafetyNetActive() const;
    /// Counts a save by the safety net and reports it as `kind`.
    void CountRescue(SimEventKind kind);
    int Rescues() const { return _rescues; }

private:
    void FireBeat(int index);
    void FireFollowOnBeat(int justSatisfied);
    float NextBeatY(int index) const;

    RunState& _run;
    const AuthoredLevelSource* _prefix;
    Gate _gate;
    Patience _patience;
    int _nextBeat = 0;
    int _rescues = 0;
    bool _retired = false;
    bool _grappled = false;
    bool _cleared = false;
};

} // namespace tendrio::game
