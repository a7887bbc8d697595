/*
 * Rolls pickups for one anchor at a time and looks for a free spot for each winner. Gems depend on
 * chance alone; the other kinds also need their unlock depth and a minimum distance since the last
 * win of the same kind. The dice share the level stream with the anchors, so an added or dropped
 * draw moves everything after it. Cooldowns act on the finished list, not on the dice.
 */
#include "game/core/level/PickupGenerator.h"

#include <algorithm>

#include "game/core/config/GameConfig.h"
#include "game/core/level/DeterministicRng.h"
#include "game/core/sim/TunedValues.h"

namespace tendrio::game {
namespace {

constexpr float GemChance = 0.05f;
constexpr float ShieldChance = 0.05f;
constexpr float ShieldMinGap = 2200;

/// The room between a pickup and a star or another pickup.
constexpr float PickupSpacing = 18;
/// The room between a pickup's picture and a wall.
constexpr float PickupWallGap = 12;
/// Sideways moves tried, in this order, to find a free spot.
constexpr float PickupNudges[] = {0, -48, 48, -96, 96, -144, 144};

} // namespace

void PickupGenerator::MaybeSpawnPowerup(Vector2 anchor, float gap) {
    if (_rng.Value() < _tuned.PickupChance(GemChance)) {
        Spawn(PowerupKind::Gem, anchor,
              {.sideways = 70, .wallMargin = StarWallMargin, .minBelow = 40, .maxBelow = std::max(gap - 20, 60.0f)});
    }

    const Scatter scatter{.sideways = 60, .wallMargin = 40, .minBelow = 50, .maxBelow = std::max(gap - 15, 70.0f)};
    for (const Rule& rule : SpacedRules()) {
        // Starts at 0, so the first of a kind also waits for its `minGap`: with 2200, an anchor at
        // 2200 does not roll and one at 2201 may.
        float& lastRolledY = HistoryOf(rule.kind).lastRolledY;
        const bool due = rule.enabled && anchor.y >= rule.unlockY && anchor.y - lastRolledY > rule.minGap;
        if (due && _rng.Value() < rule.chance) {
            // Set on the winning roll even if `Spawn` then finds no room, so crowding does not
            // change the spacing.
            lastRolledY = anchor.y;
            Spawn(rule.kind, anchor, scatter);
        }
    }
}

// Also removes what already lies ahead. A shorter grant leaves a longer one in force.
void PickupGenerator::GrantCooldown(PowerupKind kind, float points) {
    if (points <= 0) return;
    float& untilY = HistoryOf(kind).cooldownUntilY;
    untilY = std::max(untilY, _run.DepthAhead(points));
    _cooling = true;
    SweepCooledKinds();
}

void PickupGenerator::SweepCooldowns() {
    if (!_cooling) return;
    SweepCooledKinds();
    // A pickup is only ever rolled below a new anchor, and so below the generation cursor: once that is past every
    // cooldown, none is left to sweep.
    _cooling =
        std::ranges::any_of(_history, [this](const History& kind) { return kind.cooldownUntilY >= _run.generatedToY; });
}

// An `untilY` of 0 means that the kind has had no cooldown. Collected pickups are left for the
// level clean-up.
void PickupGenerator::SweepCooledKinds() {
    std::erase_if(_run.powerups, [this](const Powerup& powerup) {
        const float untilY = HistoryOf(powerup.kind).cooldownUntilY;
        return untilY > 0 && !powerup.collected && powerup.y <= untilY;
    });
}

// The order here is the order of the rolls, so moving a rule changes levels. A star bomb waits for
// the deeper of two unlocks: its own at 2000 and the hazards' at 3000 give 3000.
std::array<PickupGenerator::Rule, 4> PickupGenerator::SpacedRules() const {
    const GameConfig& config = _run.Config();
    const VacuumConfig& magnet = config.vacuum;
    const StarBombConfig& bomb = config.starBomb;
    const float hazardsFromY = _tuned.HazardUnlockY();
    return {{
        {PowerupKind::Shield, true, hazardsFromY, _tuned.PickupMinGap(ShieldMinGap), _tuned.PickupChance(ShieldChance)},
        {PowerupKind::Bottle, config.starMode.enabled, config.bottles.unlockY, _tuned.BottleMinGap(),
         _tuned.BottleChance()},
        {PowerupKind::Vacuum, magnet.enabled, magnet.unlockY, _tuned.PickupMinGap(magnet.minGap),
         _tuned.PickupChance(magnet.chance)},
        {PowerupKind::StarBomb, bomb.enabled, std::max(hazardsFromY, bomb.unlockY), _tuned.PickupMinGap(bomb.minGap),
         _tuned.PickupChance(bomb.chance)},
    }};
}

// All three draws come before the search for a spot, so a blocked pickup costs the stream as much
// as a placed one.
void PickupGenerator::Spawn(PowerupKind kind, Vector2 anchor, const Scatter& scatter) {
    const float offset = _rng.Range(-scatter.sideways, scatter.sideways);
    const float below = _rng.Range(scatter.minBelow, scatter.maxBelow);
    const float phase = _rng.Angle();
    const Vector2 wanted{ClampInsideWalls(_run, anchor.x + offset, scatter.wallMargin), anchor.y + below};
    // A gem may end up nearer a wall than `PlacePowerup` allows.
    if (const auto spot = ResolvePickupSpot(wanted, kind)) {
        _run.powerups.push_back(
            {.x = spot->x, .y = spot->y, .radius = PickupRadius(kind), .phase = phase, .kind = kind});
    }
}

// Moves x and keeps the depth. A shield stays 20 + 12 = 32 from a wall, so one wanted at 100 in a
// view 400 wide tries 100, 52, 148, 32, 196, 32 and 244. If all are blocked, there is no pickup.
std::optional<Vector2> PickupGenerator::ResolvePickupSpot(Vector2 wanted, PowerupKind kind) const {
    for (const float nudge : PickupNudges) {
        const Vector2 spot{ClampInsideWalls(_run, wanted.x + nudge, PickupDrawRadius(kind) + PickupWallGap), wanted.y};
        if (!PickupSpotBlocked(spot, kind)) return spot;
    }
    return std::nullopt;
}

// Pickups are spaced by drawn size, but from stars and hazards by touch size: two shields need 58
// between centres on one axis, a shield and a star of radius 7 need 36.
bool PickupGenerator::PickupSpotBlocked(Vector2 spot, PowerupKind kind) const {
    const float radius = PickupRadius(kind);
    const auto powerupBlocks = [&](const Powerup& other) {
        const float room = PickupDrawRadius(kind) + PickupDrawRadius(other.kind) + PickupSpacing;
        return Crowds(spot, {other.x, other.y}, {room, room});
    };
    const auto starBlocks = [&](const Star& star) {
        const float room = radius + star.radius + PickupSpacing;
        return Crowds(spot, {star.x, star.y}, {room, room});
    };
    const auto hazardBlocks = [&](const auto& hazard) {
        return Crowds(spot, *hazard, {radius, radius}, PickupClearance);
    };
    return std::ranges::any_of(_run.powerups, powerupBlocks) || std::ranges::any_of(_run.stars, starBlocks) ||
           std::ranges::any_of(_run.hazards, hazardBlocks);
}

} // namespace tendrio::game
