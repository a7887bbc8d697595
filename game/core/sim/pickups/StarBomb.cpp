/*
 * Runs two effects from one detonation: a ring that smashes hazards as it grows, and a burst of
 * stars that fly out and are then handed to Magnet. Detonate fixes the caught hazards, the star
 * count and the worth of a star; Sweep and FlyThrownStars then advance the two effects
 * independently. _blast holds the ring's state, while each star carries its own flight.
 */
#include "game/core/sim/pickups/StarBomb.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/core/config/GameConfig.h"
#include "game/core/level/PickupGenerator.h"
#include "game/core/sim/Queries.h"
#include "game/core/sim/Scoring.h"
#include "game/core/sim/TunedValues.h"
#include "game/core/sim/pickups/Magnet.h"
#include "platform/base/Math.h"

namespace tendrio::game {
namespace {

constexpr float ShortestSeconds = 0.05f;

void Land(Star& star) {
    star.flightRemaining = star.vx = star.vy = 0;
}

} // namespace

void StarBomb::Detonate(const Powerup& bomb) {
    const StarBombConfig& config = _run.Config().starBomb;
    _pickups.GrantCooldown(PowerupKind::StarBomb, _tuned.PickupMinGap(config.cooldownScore));

    _blast = {.center = {bomb.x, bomb.y}, .seconds = std::max(ShortestSeconds, config.sweepSeconds)};
    _run.blastRemaining = _blast.seconds;
    // The catch is settled here at full radius, so hazards that appear later are spared. Sharing
    // ownership keeps a caught hazard valid even if something else removes it from the level.
    for (const auto& hazard : _run.hazards) {
        if (Reaches(*hazard, config.blastRadius)) _blast.pending.push_back(hazard);
    }
    _blast.caught = static_cast<int>(_blast.pending.size());

    // Summed in 64 bits so that large config values cannot overflow before the clamp. A base of 6
    // and 3 hazards at 2 each give 12 stars.
    const std::int64_t earned = config.baseStars + std::int64_t{_blast.caught} * config.starsPerHazard;
    const int count = Clamp(SaturatingCast<int>(earned), 0, config.maxStars);
    // A cap of 600 over 12 stars makes each worth 50. A negative cap, or no stars to divide by,
    // falls back to the ordinary star score.
    const bool shared = count > 0 && config.scoreCap >= 0;
    _starValue =
        shared ? config.scoreCap / static_cast<float>(count) : static_cast<float>(_run.Config().scoring.starScore);
    if (count > 0) ThrowStars(count);
    _run.Emit(SimEventKind::StarBombDetonated, bomb, {.amount = config.blastRadius, .value = _blast.caught});
}

void StarBomb::Sweep(float dt) {
    const StarBombConfig& config = _run.Config().starBomb;
    _run.blastRemaining = std::max(0.0f, _run.blastRemaining - dt);

    // With radius 300 and 0.45 s left of 0.6, the ring is at 75. On the last tick progress is 1,
    // so the full radius is still tested before the pending list is cleared.
    const float radius = config.blastRadius * BlastProgress01();
    EraseFromEndIf(_blast.pending, [&](const auto& hazard) {
        if (!Reaches(*hazard, radius)) return false;
        // A hazard that has already left the level by other means is dropped from the list without
        // paying.
        const bool wasInLevel = std::erase(_run.hazards, hazard) > 0;
        if (wasInLevel) _scoring.AwardSmash(SimEventKind::StarBombSmash, *hazard, config.smashScore);
        return true;
    });

    if (_run.StarBombSweeping()) return;
    _blast.pending.clear();
    _run.Emit(SimEventKind::StarBombFinished, _blast.center, {.value = _blast.caught});
}

void StarBomb::FlyThrownStars(float dt) {
    // The drag is the share of speed kept per second. Raising it to dt makes the slowdown
    // independent of the frame rate: 0.25 leaves half after 0.5 s, in one step or ten.
    const float speedKept = std::pow(Clamp(_run.Config().starBomb.throwDrag, 0.001f, 0.9f), dt);
    _starsInFlight = false;
    for (Star& star : _run.stars) {
        if (star.collected || star.flightRemaining <= 0) continue;
        Fly(star, speedKept, dt);
        _starsInFlight |= star.flightRemaining > 0;
    }
}

void StarBomb::Cancel() {
    _run.blastRemaining = 0;
    // Keeps the centre readable but empties the rest; zero seconds makes BlastProgress01 return 0.
    _blast = {.center = _blast.center};
    for (Star& star : _run.stars) Land(star);
    _starsInFlight = false;
}

bool StarBomb::ThrownStarIsEscaping(const Star& star) const {
    // Length minus remaining is the time flown: 0.8 less 0.6 is 0.2 s, still escaping under a
    // grace of 0.25.
    return star.flightRemaining > 0 && star.flightLength - star.flightRemaining < _run.Config().starBomb.throwGrace;
}

float StarBomb::BlastProgress01() const {
    return _blast.seconds > 0 ? Clamp01(1 - _run.blastRemaining / _blast.seconds) : 0;
}

bool StarBomb::Reaches(const IHazard& hazard, float radius) const {
    return SquaredDistanceBetween(hazard.Center(), _blast.center) <= radius * radius;
}

void StarBomb::ThrowStars(int count) {
    constexpr float GoldenFraction = 0.618034f;
    constexpr float FlightSpread = 0.3f;

    // The burst is scrambled from its place and the star's index, not drawn, so every client throws the same one.
    const StarBombConfig& config = _run.Config().starBomb;
    const float firstAngle = Repeat(_blast.center.x * 0.041f + _blast.center.y * 0.013f, TwoPi);
    for (int i = 0; i < count; ++i) {
        const float angle = firstAngle + TwoPi * static_cast<float>(i) / static_cast<float>(count);
        // Multiples of the golden fraction spread evenly without repeating soon: 0, 0.618, 0.236,
        // 0.854. Neighbouring stars thus differ in speed and flight time.
        const float vigour = Repeat(static_cast<float>(i) * GoldenFraction, 1);
        // With a throw speed of 300 and a spread of 0.4, speeds run from 240 to just under 360.
        const float speed = config.throwSpeed * (1 - 0.5f * config.throwSpread + config.throwSpread * vigour);

        Star& star = PlaceStar(_run, _blast.center, angle);
        star.fromBomb = true;
        star.flightLength = std::max(ShortestSeconds, config.throwSeconds) * (1 - FlightSpread * vigour);
        star.flightRemaining = star.flightLength;
        star.vx = std::cos(angle) * speed;
        star.vy = std::sin(angle) * speed + config.throwDownBias * speed;
    }
    _starsInFlight = true;
    _run.Emit(SimEventKind::StarBombScatter, _blast.center, {.amount = config.throwSpeed, .value = count});
}

void StarBomb::Fly(Star& star, float speedKept, float dt) const {
    constexpr float WallRestitution = 0.6f;

    star.x += star.vx * dt;
    star.y += star.vy * dt;
    star.vx *= speedKept;
    star.vy *= speedKept;
    if (const float inside = ClampInsideWalls(_run, star.x, StarWallMargin); inside != star.x) {
        star.x = inside;
        // Whatever its sign was, the sideways speed now points away from the wall: 200 becomes 120
        // toward the middle.
        star.vx = _run.TowardMiddle(inside) * WallRestitution * std::abs(star.vx);
    }

    star.flightRemaining -= dt;
    if (star.flightRemaining > 0) return;
    if (_run.Config().starBomb.gathersAfterThrow) {
        // The pull takes over the remaining flight speed, so this must be read before Land clears
        // it. Without Follow, Magnet might not walk the lists and the star would hang still.
        star.pullSpeed = std::max(_run.Config().vacuum.startSpeed, Vector2{star.vx, star.vy}.Magnitude());
        _magnet.Follow();
    }
    Land(star);
}

} // namespace tendrio::game
