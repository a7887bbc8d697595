#pragma once

#include <memory>
#include <vector>

#include "game/core/sim/RunState.h"

namespace tendrio::game {

class Magnet;
class PickupGenerator;
class Scoring;
class TunedValues;

/// The star bomb: a shockwave that destroys the hazards around it as it reaches them, and a burst of thrown stars
/// that then come home.
class StarBomb {
public:
    StarBomb(RunState& run, const TunedValues& tuned, PickupGenerator& pickups, Scoring& scoring, Magnet& magnet)
        : _run(run), _tuned(tuned), _pickups(pickups), _scoring(scoring), _magnet(magnet) {}

    void Detonate(const Powerup& bomb);
    void TickShockwave(float dt) {
        if (_run.StarBombSweeping()) Sweep(dt);
    }
    void TickThrownStars(float dt) {
        if (_starsInFlight) FlyThrownStars(dt);
    }
    void Cancel();

    /// A thrown star cannot be collected until it has had time to leave the hero.
    bool ThrownStarIsEscaping(const Star& star) const;
    /// What one star of the latest burst pays.
    float StarValue() const { return _starValue; }

    Vector2 BlastCenter() const { return _blast.center; }
    float BlastProgress01() const;
    int BlastCaught() const { return _blast.caught; }

private:
    struct Blast {
        Vector2 center{};
        float seconds = 0;
        int caught = 0;
        std::vector<std::shared_ptr<IHazard>> pending{}; ///< Caught, but not yet reached by the ring.
    };

    void Sweep(float dt);
    void FlyThrownStars(float dt);
    bool Reaches(const IHazard& hazard, float radius) const;
    void ThrowStars(int count);
    void Fly(Star& star, float speedKept, float dt) const;

    RunState& _run;
    const TunedValues& _tuned;
    PickupGenerator& _pickups;
    Scoring& _scoring;
    Magnet& _magnet;
    Blast _blast;
    float _starValue = 0;
    bool _starsInFlight = false;
};

} // namespace tendrio::game
