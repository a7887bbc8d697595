#pragma once

#include <memory>
#include <optional>

#include "game/core/sim/RunState.h"

namespace tendrio::game {

class CoachGates;
class Grapple;
class HazardGenerator;
class HeroMotion;
class TunedValues;

/// Brings a fallen hero back: sweeps the screen of hazards, flies it up from below and hooks it onto a safe anchor.
/// While the flight runs it takes the place of the step.
class ReviveFlight {
public:
    ReviveFlight(RunState& run, const TunedValues& tuned, HazardGenerator& hazards, Grapple& grapple,
                 HeroMotion& motion, CoachGates& gates)
        : _run(run), _tuned(tuned), _hazards(hazards), _grapple(grapple), _motion(motion), _gates(gates) {}

    bool CanRevive() const;
    void Revive(float flightSeconds, float invulnSeconds, float clearMargin);
    void Tick(float dt);
    void Cancel() { _flight.reset(); }

    bool Active() const { return _flight.has_value(); }

private:
    struct Flight {
        std::shared_ptr<Anchor> anchor;
        Vector2 landing;
        float fromY;
        float seconds;
        float protectionSeconds;
        float progress = 0;
    };

    void ClearHazardsInView(float margin);
    std::shared_ptr<Anchor> PickReviveAnchor() const;
    std::shared_ptr<Anchor> CreateReviveAnchor();
    bool ReviveSpotIsClear(Vector2 anchor) const;
    void Land();

    RunState& _run;
    const TunedValues& _tuned;
    HazardGenerator& _hazards;
    Grapple& _grapple;
    HeroMotion& _motion;
    CoachGates& _gates;
    std::optional<Flight> _flight;
};

} // namespace tendrio::game
