#pragma once

#include "game/core/sim/RunState.h"
#include "game/core/tutorial/CoachCue.h"
#include "game/core/tutorial/CoachGates.h"

namespace tendrio::game {

class Grapple;
class RewindReplay;

/// Walks a new player through the authored prefix: points at what to do, sends the hero back when a gate is missed
/// or play stalls, and after enough failed tries does it for them.
class Coach {
public:
    Coach(RunState& run, CoachGates& gates, Grapple& grapple, RewindReplay& rewind)
        : _run(run), _gates(gates), _grapple(grapple), _rewind(rewind) {}

    void UpdateAuthoredProgress(float dt) {
        if (_gates.Prefix()) FollowPrefix(dt);
    }
    CoachPointer CurrentCue() const;

    /// The shallowest anchor that is not yet well above the hero, the earliest among equals; null when none is.
    const Anchor* NextAnchorBelow() const;
    /// The same among the uncollected pickups of one kind.
    const Powerup* NearestPickupBelow(PowerupKind kind) const;

private:
    void FollowPrefix(float dt);
    bool WatchForStall(float dt);
    void TickGate(float dt);
    void FailAttempt(bool stalled);
    void TickAssist(float dt);
    void GrabForPlayer();

    CoachPointer NoCue() const;
    CoachPointer GrappleCue() const;
    CoachPointer ReachCue(const auto* item) const;
    /// The cost of a depth in the search for the next thing below the hero.
    float CostIfAhead(float y) const;

    RunState& _run;
    CoachGates& _gates;
    Grapple& _grapple;
    RewindReplay& _rewind;
};

} // namespace tendrio::game
