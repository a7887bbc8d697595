#pragma once

#include "game/core/sim/RunState.h"

namespace tendrio::game {

class CoachGates;
class Scoring;

/// Follows the hero's angle around an anchor and pays for each full turn, in either direction. Its state is the
/// spin fields of `Player`; angles are in degrees.
class SpinTracker {
public:
    SpinTracker(RunState& run, Scoring& scoring, CoachGates& gates) : _run(run), _scoring(scoring), _gates(gates) {}

    /// Grabbing the anchor that is being followed keeps the turn made so far; any other starts anew.
    void Grab(const Anchor& anchor);
    /// The player lets go; when the tuning allows it the turn goes on in free flight.
    void LetGo(const Anchor& anchor);
    void Track() {
        const Player& player = _run.player;
        if (player.attached) {
            TrackSpin({player.attached->x, player.attached->y});
        } else if (player.spinAirborne) {
            TrackSpin({player.spinPivotX, player.spinPivotY});
        }
    }

private:
    void SetSpinPivot(const Anchor& anchor);
    void TrackSpin(Vector2 pivot);
    float AngleAround(Vector2 pivot) const;

    RunState& _run;
    Scoring& _scoring;
    CoachGates& _gates;
};

} // namespace tendrio::game
