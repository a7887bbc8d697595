#pragma once

#include "game/core/sim/RunState.h"

namespace tendrio::game {

/// The star magnet: it lays a ribbon of stars ahead and wakes what comes in reach. Whatever has a pull speed,
/// the stars of a bomb included, closes on the hero until contact collects it.
class Magnet {
public:
    explicit Magnet(RunState& run) : _run(run) {}

    void Start(const Powerup& magnet);
    void TickVacuum(float dt) {
        if (_run.VacuumActive()) DrainVacuum(dt);
    }
    /// Moves what is being pulled, and closes the magnet once its time is up and the last item has arrived.
    void TickPulled(float dt);
    /// Something else has given an item a pull speed.
    void Follow() { _following = true; }
    void Cancel();

    /// The seconds that the open magnet began with; 0 when it is closed.
    float Total() const { return _total; }
    int PulledInFlight() const { return _pulledInFlight; }

private:
    void DrainVacuum(float dt);
    void PullAll(float dt);
    void LayRibbon(const Powerup& magnet);
    void WakeInReach();
    bool Takes(PowerupKind kind) const;
    bool TryWake(auto& item) const;
    void Pull(auto& item, float dt) const;

    RunState& _run;
    float _total = 0;
    int _pulledInFlight = 0;
    /// False only while no uncollected item has a pull speed, so that the lists need no walk.
    bool _following = false;
};

} // namespace tendrio::game
