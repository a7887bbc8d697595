#pragma once

#include "game/core/sim/RunState.h"

namespace tendrio::game {

class CoachGates;
class Magnet;
class Scoring;
class ShieldPower;
class StarBomb;
class StarMode;
class TunedValues;

/// Collects the stars and powerups that the hero touches, and hands each to the power that it starts.
class PickupCollector {
public:
    struct Powers {
        ShieldPower& shield;
        StarMode& starMode;
        Magnet& magnet;
        StarBomb& starBomb;
    };

    PickupCollector(RunState& run, const TunedValues& tuned, Scoring& scoring, CoachGates& gates, Powers powers)
        : _run(run), _tuned(tuned), _scoring(scoring), _gates(gates), _powers(powers) {}

    void CollectStars();
    void CollectPowerups();

private:
    void Collect(Star& star);
    /// Takes a copy, because the power may remove powerups from the level.
    void Apply(Powerup powerup);

    RunState& _run;
    const TunedValues& _tuned;
    Scoring& _scoring;
    CoachGates& _gates;
    Powers _powers;
};

} // namespace tendrio::game
