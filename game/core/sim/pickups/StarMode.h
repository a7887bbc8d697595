#pragma once

#include "game/core/sim/RunState.h"

namespace tendrio::game {

class ChaseCamera;
class Grapple;
class LevelGenerator;
class Scoring;
class TunedValues;

/// Energy bottles and what a full set fires: the hero swells, rockets down the shaft and smashes what it touches.
class StarMode {
public:
    StarMode(RunState& run, const TunedValues& tuned, LevelGenerator& level, Scoring& scoring, Grapple& grapple,
             ChaseCamera& camera)
        : _run(run), _tuned(tuned), _level(level), _scoring(scoring), _grapple(grapple), _camera(camera) {}

    void CollectBottle(const Powerup& bottle);
    void Start();
    /// Runs the clock down and swells or shrinks the hero.
    void Tick(float dt);
    void SmashHazards();
    /// Hands the hero back gently: slowed, protected, on a rope and with a quiet stretch below.
    void End();
    /// Stops without any of that.
    void Cancel();

private:
    void Extend(const Powerup& bottle);
    void AutoAttach();
    float Seconds() const;

    RunState& _run;
    const TunedValues& _tuned;
    LevelGenerator& _level;
    Scoring& _scoring;
    Grapple& _grapple;
    ChaseCamera& _camera;
};

} // namespace tendrio::game
