/*
 * Pulls woken items to the hero while a clock runs. Start sets the clock and lays a ribbon of
 * stars, DrainVacuum wakes items in radius by giving them a pull speed, and TickPulled moves them.
 * A positive pullSpeed is the one mark of a woken item, so stars sped up by StarBomb share the
 * same path. The magnet outlasts its clock until nothing is in flight.
 */
#include "game/core/sim/pickups/Magnet.h"

#include <algorithm>
#include <cmath>

#include "game/core/config/GameConfig.h"
#include "game/core/level/Placement.h"
#include "game/core/sim/Queries.h"
#include "platform/base/Math.h"

namespace tendrio::game {

// True just for an item woken by this call, so that WakeInReach can add up the results. An item
// already being pulled keeps the speed it has built up.
bool Magnet::TryWake(auto& item) const {
    const VacuumConfig& config = _run.Config().vacuum;
    if (item.collected || item.pullSpeed > 0) return false;
    if (SquaredDistanceBetween(item, _run.player) > config.radius * config.radius) return false;
    item.pullSpeed = config.startSpeed;
    return true;
}

void Magnet::Pull(auto& item, float dt) const {
    constexpr float ShortestRamp = 0.01f;
    constexpr float ArrivedWithin = 0.0001f;

    const VacuumConfig& config = _run.Config().vacuum;
    const float topSpeed = std::max(1.0f, config.maxSpeed);
    const float acceleration = (topSpeed - config.startSpeed) / std::max(ShortestRamp, config.rampSeconds);
    // With start 300, top 900 and a ramp of 0.5 s, a step of 0.1 s adds 120.
    item.pullSpeed = std::min(topSpeed, item.pullSpeed + acceleration * dt);

    // The faster it is pulled, the more it travels along with the hero, so that no hero can outrun it.
    const Player& player = _run.player;
    // With start 300 and top 900, a pull of 600 gives 0.5, half of the hero's own motion. At top
    // speed the item shares all of it, and the step below closes the gap.
    const float carried = InverseLerp(config.startSpeed, topSpeed, item.pullSpeed);
    item.x += carried * player.vx * dt;
    item.y += carried * player.vy * dt;

    // The guard avoids dividing by a distance near zero, and the min stops the item from
    // overshooting the hero.
    if (const float distance = DistanceBetween(item, player); distance > ArrivedWithin) {
        const float share = std::min(item.pullSpeed * dt, distance) / distance;
        item.x += (player.x - item.x) * share;
        item.y += (player.y - item.y) * share;
    }
}

void Magnet::Start(const Powerup& magnet) {
    constexpr float ShortestSeconds = 0.5f;

    // A second magnet refreshes the clock and does not add to it: 3 s left and a setting of 6 give
    // 6, while a total of 8 stays 8.
    _run.vacuumRemaining = std::max({_run.vacuumRemaining, _run.Config().vacuum.seconds, ShortestSeconds});
    _total = std::max(_total, _run.vacuumRemaining);
    _run.Emit(SimEventKind::VacuumStarted, magnet, {.amount = _run.vacuumRemaining});
    LayRibbon(magnet);
}

void Magnet::DrainVacuum(float dt) {
    _run.vacuumRemaining = std::max(0.0f, _run.vacuumRemaining - dt);
    WakeInReach();
}

void Magnet::TickPulled(float dt) {
    _pulledInFlight = 0;
    if (_following) PullAll(dt);
    // A nonzero _total means that the end has not been announced yet; clearing it makes the event
    // fire once per opening.
    if (_total > 0 && !_run.VacuumActive() && _pulledInFlight == 0) {
        _total = 0;
        _run.Emit(SimEventKind::VacuumEnded, _run.player);
    }
}

void Magnet::PullAll(float dt) {
    const auto pullIfWoken = [&](auto& item) {
        if (item.pullSpeed <= 0 || item.collected) return;
        Pull(item, dt);
        ++_pulledInFlight;
    };
    std::ranges::for_each(_run.stars, pullIfWoken);
    std::ranges::for_each(_run.powerups, pullIfWoken);
    // Recounted on each walk, so the walks stop by themselves after the last item is collected.
    _following = _pulledInFlight > 0;
}

// Zeroing _total also keeps TickPulled from announcing an end. _following may stay true; the next
// walk finds nothing and clears it.
void Magnet::Cancel() {
    _run.vacuumRemaining = 0;
    _total = 0;
    for (Star& star : _run.stars) star.pullSpeed = 0;
    for (Powerup& powerup : _run.powerups) powerup.pullSpeed = 0;
}

void Magnet::LayRibbon(const Powerup& magnet) {
    constexpr float TightestSpacing = 40;

    const VacuumConfig& config = _run.Config().vacuum;
    if (!config.laysRibbon || config.ribbonStars <= 0) return;

    // The weave is scrambled from the magnet's place, not drawn, so that the level stream is left alone.
    const float firstAngle = Repeat(magnet.x * 0.037f + magnet.y * 0.011f, TwoPi);
    const float startY = _run.player.y + config.ribbonLead;
    const float spacing = std::max(TightestSpacing, config.ribbonSpacing);
    for (int i = 0; i < config.ribbonStars; ++i) {
        const auto along = static_cast<float>(i);
        const float angle = firstAngle + config.ribbonTurn * along;
        PlaceStar(_run, {_run.viewW / 2 + config.ribbonWeave * std::sin(angle), startY + spacing * along}, angle);
    }
    _run.Emit(SimEventKind::VacuumRibbonLaid, Vector2{_run.player.x, startY},
              {.amount = spacing * static_cast<float>(config.ribbonStars), .value = config.ribbonStars});
}

void Magnet::WakeInReach() {
    int woken = 0;
    for (Star& star : _run.stars) woken += TryWake(star);
    // Takes is tested first, so a kind that is switched off is not woken at all.
    for (Powerup& powerup : _run.powerups) woken += Takes(powerup.kind) && TryWake(powerup);
    if (woken == 0) return;
    Follow();
    _run.Emit(SimEventKind::VacuumPulled, _run.player, {.value = woken});
}

bool Magnet::Takes(PowerupKind kind) const {
    const VacuumConfig& config = _run.Config().vacuum;
    switch (kind) {
        case PowerupKind::Gem: return config.pullsGems;
        case PowerupKind::Shield: return config.pullsShields;
        case PowerupKind::Bottle: return config.pullsBottles;
        default: return false;
    }
}

} // namespace tendrio::game
