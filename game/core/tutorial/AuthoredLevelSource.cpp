/*
 * Feeds a hand-made level into a run piece by piece as the requested depth grows. The constructor
 * sorts indices into each list by depth, leaving the shared level untouched, and EmitTo advances a
 * separate queue for anchors, stars, powerups and hazards up to one common depth. Beats are sorted
 * too but only looked up, never placed.
 */
#include "game/core/tutorial/AuthoredLevelSource.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "game/core/level/Placement.h"
#include "platform/base/Math.h"

namespace tendrio::game {
namespace {

/// Keeps the lists from animating in step with each other.
enum class PhaseSalt { Anchor = 17, Star = 31, Powerup = 47, Cloud = 59 };

/// An animation phase that differs well from those of the neighbouring indices.
float Phase(int index, PhaseSalt salt) {
    // Steps of 0.618 of a turn keep neighbours apart: anchors 0, 1 and 2 start at about 0.24, 0.86
    // and 0.48 of a turn.
    return std::fmod(static_cast<float>(index) * 0.618034f + static_cast<float>(salt) * 0.0731f, 1.0f) * TwoPi;
}

std::vector<int> OrderByY(const auto& items) {
    std::vector<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    // The index breaks ties, since this sort is not stable and equal depths must keep the level's
    // order.
    std::ranges::sort(order, {}, [&](int index) { return std::pair(items[index].y, index); });
    return order;
}

Sway SwayOf(const auto& item) {
    return {item.moving, item.moveAmp, item.moveSpeed};
}

void PlaceAuthoredHazard(RunState& run, const LevelDefinition::HazardPlacement& hazard, int index) {
    constexpr float SmallestMeteor = 12;
    constexpr Vector2 SmallestCloud{30, 18};

    const Vector2 at{hazard.x, hazard.y};
    if (hazard.kind == LevelDefinition::HazardKind::Meteor) {
        PlaceMeteor(run, at, std::max(hazard.radius, SmallestMeteor), SwayOf(hazard), index);
    } else {
        const Vector2 size{std::max(hazard.width, SmallestCloud.x), std::max(hazard.height, SmallestCloud.y)};
        PlaceCloud(run, at, size, SwayOf(hazard), Phase(index, PhaseSalt::Cloud));
    }
}

} // namespace

// Stops at the first item deeper than `toY`, which works only because the order is sorted. Depths
// 300, 100, 200 give the order 1, 2, 0; a call with 200 places items 1 and 2, and a later one
// resumes at item 0. The callback gets the index in the level, so a phase does not depend on the
// sorting.
void AuthoredLevelSource::Queue::PlaceTo(const auto& items, float toY, auto place) {
    for (; placed < order.size() && items[order[placed]].y <= toY; ++placed) place(items[order[placed]], order[placed]);
}

AuthoredLevelSource::AuthoredLevelSource(std::shared_ptr<const LevelDefinition> level)
    : _level(std::move(level)),
      _anchors{OrderByY(_level->anchors)},
      _stars{OrderByY(_level->stars)},
      _powerups{OrderByY(_level->powerups)},
      _hazards{OrderByY(_level->hazards)},
      _beatOrder(OrderByY(_level->beats)) {}

void AuthoredLevelSource::EmitTo(RunState& run, float toY) {
    _anchors.PlaceTo(_level->anchors, toY, [&](const auto& anchor, int index) {
        PlaceAnchor(run, {anchor.x, anchor.y}, SwayOf(anchor), Phase(index, PhaseSalt::Anchor));
    });
    _stars.PlaceTo(_level->stars, toY, [&](const auto& star, int index) {
        PlaceStar(run, {star.x, star.y}, Phase(index, PhaseSalt::Star));
    });
    _powerups.PlaceTo(_level->powerups, toY, [&](const auto& powerup, int index) {
        const auto kind = powerup.kind == LevelDefinition::PickupKind::Shield ? PowerupKind::Shield : PowerupKind::Gem;
        PlacePowerup(run, {powerup.x, powerup.y}, kind, Phase(index, PhaseSalt::Powerup));
    });
    _hazards.PlaceTo(_level->hazards, toY,
                     [&](const auto& hazard, int index) { PlaceAuthoredHazard(run, hazard, index); });
}

} // namespace tendrio::game
