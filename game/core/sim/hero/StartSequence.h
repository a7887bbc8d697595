#pragma once

#include "game/core/sim/RunState.h"

namespace tendrio::game {

class SpinTracker;
class TunedValues;

/// How a run opens: with the hero hanging asleep until a tap drops it, or with a timed countdown.
class StartSequence {
public:
    StartSequence(RunState& run, const TunedValues& tuned, SpinTracker& spin) : _run(run), _tuned(tuned), _spin(spin) {}

    void SpawnHero();
    void BeginHangingStart();
    void Tick(float dt);
    void Drop();

private:
    void ApplyHangPose();
    void TickCountdown(float dt);
    void BeginPlay();
    /// In radians a second.
    float SwayRate() const;
    /// In radians to either side.
    float SwayAmplitude() const;

    RunState& _run;
    const TunedValues& _tuned;
    SpinTracker& _spin;
};

} // namespace tendrio::game
