#include "game/core/sim/pickups/PickupCollector.h"

#include "game/core/sim/Queries.h"
#include "game/core/sim/Scoring.h"
#include "game/core/sim/TunedValues.h"
#include "game/core/sim/pickups/Magnet.h"
#include "game/core/sim/pickups/ShieldPower.h"
#include "game/core/sim/pickups/StarBomb.h"
#include "game/core/sim/pickups/StarMode.h"
#include "game/core/tutorial/CoachGates.h"

namespace tendrio::game {
namespace {

constexpr float TouchSlack = 6;
constexpr int GemPoints = 50;
/// A star taken with no more than this on the clock is a last-moment save.
constexpr float LastMomentSeconds = 1.3f;

/// From the hero's edge. The rarest pickups are the easiest to catch.
float ReachOf(const Powerup& powerup) {
    switch (powerup.kind) {
        case PowerupKind::StarBomb: return 46;
        case PowerupKind::Bottle: return 42;
        default: return powerup.radius + TouchSlack;
    }
}

/// False only where `CloserThan` is false too: most things lie too far above or below for their x to matter.
bool WithinRows(const WorldPlace auto& a, const WorldPlace auto& b, float distance) {
    const float dy = a.y - b.y;
    return !(dy * dy >= distance * distance);
}

} // namespace

void PickupCollector::CollectStars() {
    const Player& hero = _run.player;
    for (Star& star : _run.stars) {
        if (star.collected) continue;
        const float reach = hero.radius + star.radius + TouchSlack;
        if (!WithinRows(star, hero, reach) || !CloserThan(star, hero, reach)) continue;
        if (!_powers.starBomb.ThrownStarIsEscaping(star)) Collect(star);
    }
}

void PickupCollector::CollectPowerups() {
    const Player& hero = _run.player;
    // A bomb sweeps other bombs out of the list, so walk by index.
    for (std::size_t i = 0; i < _run.powerups.size(); ++i) {
        Powerup& powerup = _run.powerups[i];
        if (powerup.collected) continue;
        const float reach = hero.radius + ReachOf(powerup);
        if (!WithinRows(powerup, hero, reach) || !CloserThan(powerup, hero, reach)) continue;
        powerup.collected = true;
        Apply(powerup);
    }
}

void PickupCollector::Collect(Star& star) {
    star.collected = true;
    if (star.fromBomb) {
        _scoring.PayForBombStar(_powers.starBomb.StarValue());
    } else {
        _scoring.PayForStar();
    }

    RunState::EventDetails details{.value = _run.combo};
    if (GameModes::Timed(_run.Mode)) {
        details.amount = _tuned.StarTimeBonus(star.y);
        details.flag = _run.timeRemaining <= LastMomentSeconds;
        _run.timeRemaining += details.amount;
    }
    _gates.NotePrefixAction(BeatRequirement::Star);
    _run.Emit(SimEventKind::StarCollected, star, details);
}

void PickupCollector::Apply(Powerup powerup) {
    switch (powerup.kind) {
        case PowerupKind::Gem:
            ++_run.gemsCollected;
            _run.Emit(SimEventKind::GemCollected, powerup, {.amount = _scoring.AwardBonus(GemPoints)});
            break;
        case PowerupKind::Shield:
            _gates.NotePrefixAction(BeatRequirement::Shield);
            _powers.shield.Collect(powerup);
            break;
        case PowerupKind::Bottle: _powers.starMode.CollectBottle(powerup); break;
        case PowerupKind::Vacuum: _powers.magnet.Start(powerup); break;
        case PowerupKind::StarBomb: _powers.starBomb.Detonate(powerup); break;
    }
}

} // namespace tendrio::game
