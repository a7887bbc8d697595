#pragma once

#include "game/core/sim/RunState.h"
#include "game/core/sim/hero/Decay.h"
#include "game/core/sim/hero/HeroPhysics.h"

namespace tendrio::game {

class Grapple;
class SpinTracker;
class TunedValues;

/// How the hero moves through the shaft, in normal flight and in star mode, and the trail that it leaves.
class HeroMotion {
public:
    HeroMotion(RunState& run, const TunedValues& tuned, Grapple& grapple, SpinTracker& spin)
        : _run(run), _tuned(tuned), _grapple(grapple), _spin(spin) {}

    /// Gravity, wind and drag, then the rope and the walls.
    void Fall(float dt);
    /// Straight down at a steady speed, from wall to wall.
    void Rocket(float dt);
    void UpdateTrail(float dt);

private:
    void ApplyForces(float dt);
    float WindAcceleration() const;
    /// Sends a hero that has passed a wall back in at `reboundSpeed`; false when it has passed none.
    bool BounceOffWalls(float reboundSpeed);

    RunState& _run;
    const TunedValues& _tuned;
    Grapple& _grapple;
    SpinTracker& _spin;
    // Air drag: the speed kept over a 120th of a second.
    Decay _sidewaysDrag{HeroPhysics::SidewaysDrag};
    Decay _fallDrag{HeroPhysics::FallDrag};
    float _trailTimer = 0;
};

} // namespace tendrio::game
