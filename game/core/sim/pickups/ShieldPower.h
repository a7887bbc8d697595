#pragma once

#include <algorithm>

#include "game/core/sim/RunState.h"

namespace tendrio::game {

class TunedValues;

/// Gaining a shield, and the invincible window that a second one opens. Spending it is up to `HazardContacts`.
class ShieldPower {
public:
    ShieldPower(RunState& run, const TunedValues& tuned) : _run(run), _tuned(tuned) {}

    void Collect(const Powerup& shield);
    void TickShieldInvincibility(float dt) {
        if (_run.ShieldInvincible()) {
            TickInvincible(dt);
        } else {
            _run.shieldInvincibleGrace = std::max(0.0f, _run.shieldInvincibleGrace - dt);
        }
    }

private:
    void TickInvincible(float dt);

    RunState& _run;
    const TunedValues& _tuned;
};

} // namespace tendrio::game
