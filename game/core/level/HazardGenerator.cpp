/*
 * Walks a depth cursor down the shaft and tries to fit one or two hazards into each band. A rolled
 * type picks a creator that sizes the hazard; one shared step then rolls its sway and looks for a
 * free column, and a hazard without one is dropped. Columns are tested against what already stands
 * in the run's lists, so anchors, stars and pickups must be laid first for the same depth. A
 * reprieve removes hazards from the finished list and leaves the cursor alone.
 */
#include "game/core/level/HazardGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/core/config/GameConfig.h"
#include "game/core/level/hazards/ChronoHazard.h"
#include "game/core/level/hazards/CloudHazard.h"
#include "game/core/level/hazards/MeteorHazard.h"
#include "game/core/sim/Queries.h"
#include "game/core/sim/TunedValues.h"

namespace tendrio::game {
namespace {

constexpr int ColumnAttempts = 12;
/// The room between two hazards.
constexpr float HazardClearance = 22;
/// The room that a pair of hazards leaves for the hero.
constexpr float PlayerLaneWidth = 110;
/// No band begins with a cloud for this far below a chrono hazard.
constexpr float HeavyStretchAfterChrono = 2400;

// The sway speed of meteors and chrono hazards, in radians a second.
constexpr float SlowestHeavySway = 0.4f;
constexpr float FastestHeavySway = 0.75f;

} // namespace

// Counts until the cursor is set for the first band; the floor is not read after that.
void HazardGenerator::RaiseFloor(float y) {
    _floorY = std::max(_floorY, y);
}

void HazardGenerator::GenerateHazardsTo(float targetY) {
    if (!_nextBandY) {
        // The anchors must have carried `generatedToY` to the unlock depth first. With an unlock
        // at 1500 and a floor at 2000, the first band lies at 2000.
        if (_run.generatedToY < _tuned.HazardUnlockY()) return;
        _nextBandY = std::max(_tuned.HazardUnlockY(), _floorY);
    }
    while (*_nextBandY < targetY) {
        SpawnHazardBand(*_nextBandY);
        const float ramp = _tuned.Difficulty01(*_nextBandY);
        *_nextBandY += _rng.Range(_tuned.HazardGapMin(ramp), _tuned.HazardGapMax(ramp));
    }
    SweepSafeBand();
    // Every band from here on lies at or below the cursor, so once the cursor is past the safe band it is empty for
    // good, and there is no need to walk the hazards for it every step.
    if (*_nextBandY > _safeUntilY) _safeUntilY = 0;
}

// Also clears hazards already laid ahead. The larger depth wins: with 5000 in force, a grant that
// reaches 4200 leaves 5000.
void HazardGenerator::GrantHazardReprieve(float points) {
    if (points <= 0) return;
    _safeUntilY = std::max(_safeUntilY, _run.DepthAhead(points));
    SweepSafeBand();
}

void HazardGenerator::SpawnHazardBand(float y) {
    Band band{y, _tuned.Difficulty01(y)};
    const auto first = Create(RollType(band), band);
    // Rolled before the check below, so this draw is spent whether or not the first hazard found
    // room.
    const bool paired = _rng.Value() < _tuned.DoubleHazardChance(band.ramp);
    if (!first) return;
    _run.hazards.push_back(first);
    if (!paired) return;

    // The second hazard meets the first twice: in the lane rule of `FindOpenColumn`, and as an
    // ordinary entry in `_run.hazards`. A chrono hazard is paired with a meteor.
    band.first = first->Extent();
    const HazardType opposite = first->Type() == HazardType::Meteor ? HazardType::Cloud : HazardType::Meteor;
    if (auto second = Create(opposite, band)) _run.hazards.push_back(std::move(second));
}

// The first draw is made even where the stretch after a chrono hazard forces a heavy type. With
// the last one at 5000, a band at 7399 cannot begin with a cloud, but one at 7400 can.
HazardType HazardGenerator::RollType(const Band& band) {
    const bool rolledHeavy = _rng.Value() < _tuned.MeteorChance(band.ramp);
    const bool afterChrono = _lastChronoY && band.y - *_lastChronoY < HeavyStretchAfterChrono;
    if (!rolledHeavy && !afterChrono) return HazardType::Cloud;
    return _rng.Value() < _run.Config().hazards.chronoChance ? HazardType::Chrono : HazardType::Meteor;
}

std::shared_ptr<SwayingHazard> HazardGenerator::Create(HazardType type, const Band& band) {
    if (type == HazardType::Cloud) return CreateCloud(band);
    return type == HazardType::Meteor ? CreateMeteor(band) : CreateChronoHazard(band);
}

std::shared_ptr<SwayingHazard> HazardGenerator::CreateCloud(const Band& band) {
    auto cloud = std::make_shared<CloudHazard>();
    cloud->width = _rng.Range(82, std::min(112.0f, _run.viewW - 100));
    cloud->height = _rng.Range(40, 52);
    // Anchors and stars are kept further off than the half height asks: for them a cloud 50 high
    // counts as 40 above and below its centre, for pickups and other hazards as 25.
    const Footprint footprint{
        .halfSize = {cloud->width / 2, cloud->height / 2},
        .swayChance = _tuned.MovingCloudChance(band.ramp),
        .minSway = 28,
        .maxSway = std::min(72.0f, 0.16f * _run.viewW),
        .wallGap = HazardWallGap,
        .bodyHalfHeight = 0.8f * cloud->height,
        .anchorRoom = {34, 34},
        .starRoom = {22, 18},
    };
    if (!TryPlace(*cloud, band, footprint)) return nullptr;

    if (cloud->moving) cloud->moveSpeed = (1 + 0.35f * band.ramp) * _rng.Range(0.45f, 0.85f);
    cloud->phase = _rng.Angle();
    return cloud;
}

std::shared_ptr<SwayingHazard> HazardGenerator::CreateMeteor(const Band& band) {
    auto meteor = std::make_shared<MeteorHazard>();
    meteor->coreRadius = _rng.Range(18, 23);
    meteor->outerRadius = _rng.Range(29, 36);
    const Footprint footprint{
        .halfSize = {meteor->outerRadius, meteor->outerRadius},
        .swayChance = _tuned.MovingMeteorChance(band.ramp),
        .minSway = 24,
        .maxSway = std::min(66.0f, 0.15f * _run.viewW),
        .wallGap = HazardWallGap,
        .bodyHalfHeight = meteor->outerRadius,
        .anchorRoom = {42, 42},
        .starRoom = {20, 20},
    };
    if (!TryPlace(*meteor, band, footprint)) return nullptr;

    meteor->RollShape(_rng);
    if (meteor->moving) meteor->moveSpeed = _rng.Range(SlowestHeavySway, FastestHeavySway);
    return meteor;
}

std::shared_ptr<SwayingHazard> HazardGenerator::CreateChronoHazard(const Band& band) {
    auto chrono = std::make_shared<ChronoHazard>();
    chrono->halfWidth = _rng.Range(30, 36);
    chrono->halfHeight = _rng.Range(48, 58);
    chrono->outerRadius = chrono->halfHeight;
    const Footprint footprint{
        .halfSize = {chrono->halfWidth, chrono->halfHeight},
        .swayChance = _tuned.MovingMeteorChance(band.ramp),
        .minSway = 22,
        .maxSway = std::min(60.0f, 0.14f * _run.viewW),
        .wallGap = 28,
        .bodyHalfHeight = chrono->halfHeight,
        .anchorRoom = {40, 40},
        .starRoom = {20, 20},
    };
    if (!TryPlace(*chrono, band, footprint)) return nullptr;

    chrono->phase = _rng.Angle();
    if (chrono->moving) chrono->moveSpeed = _rng.Range(SlowestHeavySway, FastestHeavySway);
    // Noted once the hazard has its column, so one that found no room starts no heavy stretch.
    _lastChronoY = band.y;
    return chrono;
}

// Rolls the sway and finds the column for all kinds alike. On false the hazard has no position and
// the caller must discard it.
bool HazardGenerator::TryPlace(SwayingHazard& hazard, const Band& band, const Footprint& footprint) {
    hazard.moving = _rng.Value() < footprint.swayChance;
    if (hazard.moving) {
        // The swing goes both ways, so it gets half of the free width. A half width of 30 and a
        // wall gap of 28 in a view 400 wide leave (400 - 116) / 2 = 142.
        const float roomToSway = (_run.viewW - 2 * (footprint.halfSize.x + footprint.wallGap)) / 2;
        const float maxSway = std::max(0.0f, std::min(footprint.maxSway, roomToSway));
        hazard.moveAmp = _rng.Range(std::min(maxSway, footprint.minSway), maxSway);
    }

    const std::optional<float> column = FindOpenColumn(band, footprint, hazard.moveAmp);
    if (!column) return false;
    hazard.x = hazard.baseX = *column;
    hazard.y = band.y;
    return true;
}

// Keeps the full swing off the walls: a half width of 30, a gap of 28 and a sway of 40 in a view
// 400 wide allow centres from 98 to 302. The first candidate drawn that passes is taken.
std::optional<float> HazardGenerator::FindOpenColumn(const Band& band, const Footprint& footprint, float sway) {
    const float margin = footprint.halfSize.x + footprint.wallGap;
    const float minX = margin + sway;
    const float maxX = _run.viewW - margin - sway;
    if (maxX < minX) return std::nullopt;

    // All are drawn before any is tried, so that what stands in the way never shifts the stream.
    std::array<float, ColumnAttempts> candidates;
    for (float& candidate : candidates) candidate = _rng.Range(minX, maxX);

    const float reach = sway + footprint.halfSize.x;
    for (const float x : candidates) {
        const auto& first = band.first;
        // Both hazards share one depth, so the lane is measured sideways alone. With a reach of 50
        // and a first hazard 30 to each side, the centres must be at least 190 apart.
        const bool closesLane = first && std::abs(x - first->centerX) < reach + (first->halfWidth + PlayerLaneWidth);
        if (!closesLane && !IsColumnBlocked({x, band.y}, footprint, sway)) return x;
    }
    return std::nullopt;
}

// The sway widens the hazard's box. A still meteor of outer radius 30 is blocked by an anchor less
// than 72 away on both axes, or by a star of radius 7 less than 57 away.
bool HazardGenerator::IsColumnBlocked(Vector2 spot, const Footprint& footprint, float sway) const {
    const Vector2 reach{sway + footprint.halfSize.x, footprint.halfSize.y};
    const Vector2 body{reach.x, footprint.bodyHalfHeight};
    const auto anchorBlocks = [&](const auto& anchor) {
        return Crowds(spot, {anchor->baseX, anchor->y}, body + footprint.anchorRoom);
    };
    const auto starBlocks = [&](const Star& star) {
        return Crowds(spot, {star.x, star.y}, body + Vector2{star.radius, star.radius} + footprint.starRoom);
    };
    const auto powerupBlocks = [&](const Powerup& powerup) {
        const float room = powerup.radius + PickupClearance;
        return Crowds(spot, {powerup.x, powerup.y}, reach + Vector2{room, room});
    };
    const auto hazardBlocks = [&](const auto& hazard) { return Crowds(spot, *hazard, reach, HazardClearance); };
    return std::ranges::any_of(_run.anchors, anchorBlocks) || std::ranges::any_of(_run.stars, starBlocks) ||
           std::ranges::any_of(_run.powerups, powerupBlocks) || std::ranges::any_of(_run.hazards, hazardBlocks);
}

void HazardGenerator::SweepSafeBand() {
    constexpr float ReportedBeyondView = 200;

    if (_safeUntilY <= 0) return;
    // The test also reports: a hazard in or near the view emits its event before it goes, while
    // one further off goes silently.
    EraseFromEndIf(_run.hazards, [this](const auto& hazard) {
        if (hazard->Y() > _safeUntilY) return false;
        if (_run.InView(hazard->Y(), ReportedBeyondView)) _run.Emit(SimEventKind::HazardSwept, hazard->Center());
        return true;
    });
}

} // namespace tendrio::game
