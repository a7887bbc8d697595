#pragma once

#include "game/core/sim/RunState.h"

namespace tendrio::game {

class CoachGates;
class ReviveFlight;
class RewindReplay;

/// What differs in a distance race: the level holds only anchors, clouds and meteors, and a crashed racer comes
/// back at the deepest point it reached. Outside a race none of this does anything.
class DistanceRaceRules {
public:
    DistanceRaceRules(RunState& run, RewindReplay& rewind, ReviveFlight& revive, CoachGates& gates)
        : _run(run), _rewind(rewind), _revive(revive), _gates(gates) {}

    void RemoveRacePickups() {
        if (_run.DistanceRace()) ClearRacePickups();
    }
    /// Poses a crashed racer, not yet alive, where it will come back.
    void PrepareRespawn();
    void Respawn(float protectionSeconds);

private:
    void ClearRacePickups();
    bool Crashed() const { return _run.DistanceRace() && _run.State == GameState::GameOver; }

    RunState& _run;
    RewindReplay& _rewind;
    ReviveFlight& _revive;
    CoachGates& _gates;
};

} // namespace tendrio::game
