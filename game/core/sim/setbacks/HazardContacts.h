#pragma once

#include <map>
#include <memory>

#include "game/core/sim/RunState.h"

namespace tendrio::game {

class CoachGates;
class Grapple;
class RewindReplay;
class Scoring;
class TunedValues;

/// What touching a hazard does: a meteor kills, a chrono hazard rewinds and a cloud stuns, unless invincibility,
/// the protection timer, a shield or the tutorial's safety net steps in.
class HazardContacts {
public:
    enum class Outcome { FliesOn, SentBack, Killed };

    HazardContacts(RunState& run, const TunedValues& tuned, Scoring& scoring, Grapple& grapple, RewindReplay& rewind,
                   CoachGates& gates)
        : _run(run), _tuned(tuned), _scoring(scoring), _grapple(grapple), _rewind(rewind), _gates(gates) {}

    Outcome UpdateHazardCollisions();

private:
    using Hazard = std::shared_ptr<IHazard>;

    /// The first hazard of each kind that is touched in this step.
    struct Touched {
        Hazard lethal;
        Hazard stun;
        Hazard rewind;
    };

    Touched PollAll();
    void SmashWhileInvincible(const Hazard& hazard);
    Outcome HitMeteor(const Hazard& meteor);
    Outcome HitCloud(const Hazard& cloud);
    void TriggerChronoHit(const Hazard& chrono);
    void BreakShieldOn(const Hazard& hazard, SimEventKind report);
    void KnockClearOf(const Hazard& meteor);
    void Dismiss(const Hazard& hazard);
    bool RetryHazard(const Hazard& hazard);

    RunState& _run;
    const TunedValues& _tuned;
    Scoring& _scoring;
    Grapple& _grapple;
    RewindReplay& _rewind;
    CoachGates& _gates;
    std::map<Hazard, int> _retries;
};

} // namespace tendrio::game
