/*
 * Holds the geometry that level building shares: wall clamps, a box test for things that stand too
 * close, and functions that append anchors, stars, pickups and hazards to the run's lists. The
 * placing functions clamp to the walls but do not look for neighbours, so a caller that cares must
 * test with `Crowds` first.
 */
#include "game/core/level/Placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "game/core/level/DeterministicRng.h"
#include "game/core/level/hazards/CloudHazard.h"
#include "game/core/level/hazards/MeteorHazard.h"
#include "platform/base/Math.h"

namespace tendrio::game {
namespace {

constexpr float AnchorWallMargin = 42;
/// Occupancy tests ignore whatever is further above or below than this.
constexpr float ColumnScanWindowY = 200;

// `touch` is the radius stored in a placed pickup. A new kind needs a row of its own, or `at`
// throws.
struct PickupSize {
    float touch;
    float draw;
};

/// In the order of `PowerupKind`.
constexpr std::array<PickupSize, 5> PickupSizes{{{9, 11}, {11, 20}, {12, 27}, {12, 27}, {13, 29}}};

void PlaceHazard(RunState& run, std::shared_ptr<SwayingHazard> hazard, Vector2 at, float halfWidth, Sway sway) {
    hazard->moving = sway.moving;
    hazard->moveAmp = sway.moving ? std::max(sway.amplitude, 0.0f) : 0;
    hazard->moveSpeed = sway.moving ? sway.speed : 0;

    const float margin = halfWidth + HazardWallGap;
    const float minX = margin + hazard->moveAmp;
    // In a narrow view the right bound is raised to the left one: a margin of 80 and a sway of 30
    // in a view 200 wide give 110 and 90, which become 110 and 110.
    hazard->x = hazard->baseX = Clamp(at.x, minX, std::max(minX, run.viewW - margin - hazard->moveAmp));
    hazard->y = at.y;
    run.hazards.push_back(std::move(hazard));
}

} // namespace

float PickupRadius(PowerupKind kind) {
    return PickupSizes.at(static_cast<std::size_t>(kind)).touch;
}

float PickupDrawRadius(PowerupKind kind) {
    return PickupSizes.at(static_cast<std::size_t>(kind)).draw;
}

float ClampInsideWalls(const RunState& run, float x, float margin) {
    return Clamp(x, margin, run.viewW - margin);
}

Vector2 SwingInSpot(const RunState& run, const Anchor& anchor) {
    constexpr float Aside = 95;
    constexpr float WallMargin = 40;
    return {ClampInsideWalls(run, anchor.x + run.TowardMiddle(anchor.x) * Aside, WallMargin), anchor.y - SwingInHeight};
}

// Both axes must be inside, and exactly at the limit is free. The window caps the height: even
// with a `room.y` of 250, something 201 away in depth does not crowd.
bool Crowds(Vector2 spot, Vector2 other, Vector2 room) {
    const float dy = std::abs(other.y - spot.y);
    return dy <= ColumnScanWindowY && dy < room.y && std::abs(other.x - spot.x) < room.x;
}

// Grows the hazard's box by the newcomer's half size and the clearance, which leaves a plain test
// of two centres.
bool Crowds(Vector2 spot, const IHazard& hazard, Vector2 reach, float clearance) {
    const HazardExtent extent = hazard.Extent();
    return Crowds(spot, {extent.centerX, hazard.Y()},
                  {extent.halfWidth + reach.x + clearance, extent.halfHeight + reach.y + clearance});
}

// Ids follow the order of the calls. The phase starts equal to the pulse, and a caller may replace
// it through the returned pointer.
const std::shared_ptr<Anchor>& PlaceAnchor(RunState& run, Vector2 at, Sway sway, float pulse) {
    const float x = ClampInsideWalls(run, at.x, AnchorWallMargin);
    return run.anchors.emplace_back(std::make_shared<Anchor>(Anchor{
        .id = run.nextAnchorId++,
        .x = x,
        .baseX = x,
        .y = at.y,
        .pulse = pulse,
        .moving = sway.moving,
        .moveAmp = sway.moving ? sway.amplitude : 0,
        .moveSpeed = sway.moving ? sway.speed : 0,
        .phase = pulse,
    }));
}

Star& PlaceStar(RunState& run, Vector2 at, float phase) {
    return run.stars.emplace_back(Star{.x = ClampInsideWalls(run, at.x, StarWallMargin), .y = at.y, .phase = phase});
}

void PlacePowerup(RunState& run, Vector2 at, PowerupKind kind, float phase) {
    const float x = ClampInsideWalls(run, at.x, StarWallMargin);
    run.powerups.push_back({.x = x, .y = at.y, .radius = PickupRadius(kind), .phase = phase, .kind = kind});
}

void PlaceCloud(RunState& run, Vector2 at, Vector2 size, Sway sway, float phase) {
    auto cloud = std::make_shared<CloudHazard>();
    cloud->width = size.x;
    cloud->height = size.y;
    cloud->phase = phase;
    PlaceHazard(run, std::move(cloud), at, size.x / 2, sway);
}

void PlaceMeteor(RunState& run, Vector2 at, float outerRadius, Sway sway, int shapeSeed) {
    // The shape has a generator of its own, so it spends no level draws and one seed gives one
    // shape. The unsigned product wraps where a signed one would overflow.
    DeterministicRng shape(static_cast<std::int32_t>(static_cast<std::uint32_t>(shapeSeed) * 486187739 + 461845907));
    auto meteor = std::make_shared<MeteorHazard>();
    meteor->outerRadius = outerRadius;
    meteor->coreRadius = shape.Range(0.6f, 0.72f) * outerRadius;
    meteor->RollShape(shape);
    PlaceHazard(run, std::move(meteor), at, outerRadius, sway);
}

} // namespace tendrio::game
