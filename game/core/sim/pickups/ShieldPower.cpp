/*
 * Grants a shield, or turns a further one into a timed invincible window when the config lets
 * shields stack. When the window runs out, a short grace follows that is also written to the
 * hero's general invulnerability timer.
 */
#include "game/core/sim/pickups/ShieldPower.h"

#include <algorithm>

#include "game/core/config/GameConfig.h"
#include "game/core/sim/TunedValues.h"

namespace tendrio::game {

void ShieldPower::Collect(const Powerup& shield) {
    if (!_run.hasShield || !_run.Config().shield.stacksToInvincible) {
        _run.hasShield = true;
        _run.Emit(SimEventKind::ShieldPickup, shield);
        return;
    }

    const float seconds = _tuned.ShieldInvincibleSeconds();
    _run.shieldInvincibleGrace = 0;
    // Takes the longer time, not the sum: 2 s left and a new 5 s give 5.
    _run.shieldInvincibleRemaining = std::max(_run.shieldInvincibleRemaining, seconds);
    _run.Emit(SimEventKind::ShieldInvincibleStarted, shield, {.amount = seconds});
}

void ShieldPower::TickInvincible(float dt) {
    _run.shieldInvincibleRemaining = std::max(0.0f, _run.shieldInvincibleRemaining - dt);
    if (_run.ShieldInvincible()) return;
    _run.shieldInvincibleGrace = std::max(0.0f, _run.Config().shield.invincibleGraceSeconds);
    // The max keeps a longer protection from another source.
    _run.invulnTimer = std::max(_run.invulnTimer, _run.shieldInvincibleGrace);
    _run.Emit(SimEventKind::ShieldInvincibleEnded, _run.player);
}

} // namespace tendrio::game
