#pragma once

#include <algorithm>
#include <memory>

#include "game/core/sim/RunState.h"

namespace tendrio::game {

class CoachGates;
class Scoring;
class SpinTracker;

/// The rope: which anchor a touch takes, what it does to the hero while it holds, and what letting go earns.
class Grapple {
public:
    Grapple(RunState& run, Scoring& scoring, SpinTracker& spin, CoachGates& gates)
        : _run(run), _scoring(scoring), _spin(spin), _gates(gates) {}

    /// The anchor that a press would take now, if any: near, fresh and lower ones are preferred.
    std::shared_ptr<Anchor> NearestAnchor() const;

    /// The player's attempt. Finding nothing breaks the combo.
    void AttachHook();
    /// A grab that the game makes for the player is not `earned`, and books no combo or tutorial progress.
    void AttachTo(const std::shared_ptr<Anchor>& anchor, bool earned);
    void ReleaseHook(bool byPlayer);

    void TickCooldown(float dt) { _perfectCooldown = std::max(0.0f, _perfectCooldown - dt); }
    /// Reels the rope in and, when it is taut, holds the hero to its circle.
    void Constrain(float dt) {
        if (_run.player.attached) HoldOnRope(dt);
    }

private:
    void HoldOnRope(float dt);
    bool IsPerfectRelease(const Anchor& anchor) const;
    void RewardPerfectRelease(const Anchor& anchor);

    RunState& _run;
    Scoring& _scoring;
    SpinTracker& _spin;
    CoachGates& _gates;
    float _perfectCooldown = 0;
    int _lastPerfectAnchorId = -1;
};

} // namespace tendrio::game
