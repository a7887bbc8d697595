/*
 * Extends a run downward on demand: an authored prefix first, if there is one, then rolled anchors
 * with the stars and pickups below them, then hazards to the same depth. `_run.generatedToY` is
 * the cursor that these stages share. `Start` has to come first, since it lays the anchors from
 * which a run without a prefix is spaced. Clean-up works at the other end and skips the anchor
 * scan when nothing can have passed the line.
 */
#include "game/core/level/LevelGenerator.h"

#include <algorithm>
#include <cmath>

#include "game/core/sim/TunedValues.h"
#include "game/core/tutorial/AuthoredLevelSource.h"
#include "platform/base/Math.h"

namespace tendrio::game {
namespace {

/// Decides every hazard of every seed, so all clients and all stored ghosts depend on it.
constexpr std::int32_t HazardStreamSalt = 0x5BD1E995;

/// Where the first two anchors hang, with x measured from the middle.
constexpr Vector2 StarterAnchors[] = {{-82, 105}, {74, 285}};

/// Anchors spread apart by one notch over this much depth.
constexpr float SpreadDepth = 3500;

} // namespace

LevelGenerator::LevelGenerator(RunState& run, const TunedValues& tuned, std::int32_t seed, float hazardFloorY,
                               AuthoredLevelSource* prefix)
    : _run(run),
      _tuned(tuned),
      _prefix(prefix),
      _rng(seed),
      _pickups(run, tuned, _rng),
      _hazards(run, tuned, seed ^ HazardStreamSalt) {
    _hazards.RaiseFloor(hazardFloorY);
}

void LevelGenerator::Start() {
    constexpr float ViewsAtStart = 2.2f;

    if (!_prefix) {
        for (const Vector2 starter : StarterAnchors) {
            CreateAnchor({_run.viewW / 2 + starter.x, starter.y}, false);
            _run.generatedToY = starter.y;
        }
    }
    GenerateLevelTo(ViewsAtStart * _run.viewH);
}

void LevelGenerator::GenerateLevelTo(float targetY) {
    if (_prefix) {
        EmitPrefixTo(targetY);
        // Nothing is rolled while the prefix lasts. The call that reaches the hand-off goes
        // straight on to generate.
        if (_run.generatedToY < _prefix->HandoffY()) return;
        HandOffFromPrefix();
    }
    while (_run.generatedToY < targetY) GenerateAnchorStep();
    // Comes after the anchor steps, because a hazard looks for its column among the anchors, stars
    // and pickups already laid.
    _hazards.GenerateHazardsTo(targetY);
    _pickups.SweepCooldowns();
}

void LevelGenerator::CleanUpAbove(float y) {
    const auto spent = [y](const auto& item) { return item.y < y || item.collected; };
    if (AnchorsMayLieAbove(y)) {
        std::erase_if(_run.anchors,
                      [&](const auto& anchor) { return anchor->y < y && anchor != _run.player.attached; });
        WatchAnchors();
    }
    std::erase_if(_run.stars, spent);
    std::erase_if(_run.hazards, [y](const auto& hazard) { return hazard->Y() < y; });
    std::erase_if(_run.powerups, spent);
}

// Tells whether a full scan is worth it, and takes new anchors into the watch. With 5 watched, the
// fifth entry must still be the same anchor; if one before it was removed, it has moved forward,
// and the answer is true to force a scan.
bool LevelGenerator::AnchorsMayLieAbove(float y) {
    const auto& anchors = _run.anchors;
    AnchorWatch& watch = _anchorWatch;
    const bool kept =
        watch.count == 0 || (anchors.size() >= watch.count && anchors[watch.count - 1].get() == watch.last);
    if (!kept) return true;
    for (std::size_t i = watch.count; i < anchors.size(); ++i) {
        if (anchors[i]->y < watch.shallowestY) watch.shallowestY = anchors[i]->y;
    }
    if (!anchors.empty() && anchors.back().get() != watch.last) {
        watch.count = anchors.size();
        watch.last = anchors.back().get();
        watch.pin = anchors.back();
    }
    return watch.shallowestY < y;
}

// Called after a removal. Forgets the old watch, then runs the check for its side effect of
// reading in all survivors; the answer is not needed.
void LevelGenerator::WatchAnchors() {
    _anchorWatch = {};
    AnchorsMayLieAbove(std::numeric_limits<float>::lowest());
}

void LevelGenerator::EmitPrefixTo(float targetY) {
    const float toY = std::min(_prefix->HandoffY(), targetY);
    if (_run.generatedToY >= toY) return;
    _prefix->EmitTo(_run, toY);
    _run.generatedToY = toY;
}

void LevelGenerator::HandOffFromPrefix() {
    _hazards.RaiseFloor(_prefix->HandoffY());
    _prefix = nullptr;
    // The first generated anchor is spaced from the last authored one, so that the seam leaves no hole.
    if (!_run.anchors.empty()) _run.generatedToY = std::min(_run.generatedToY, _run.anchors.back()->y);
}

void LevelGenerator::GenerateAnchorStep() {
    const float spread = _run.generatedToY / SpreadDepth;
    const float ramp = _tuned.Difficulty01(_run.generatedToY);
    // At depth 7000 the spread is 2, which adds 50 and gives 200 to 240. The addition stops
    // growing at 75, from depth 10500 on.
    const float gap = _rng.Range(150, 190) + std::min(25 * spread, 75.0f);
    _run.generatedToY += gap;

    // Must run before the new anchor is added, as `RollAnchorX` takes the last one in the list for
    // the previous one.
    const Vector2 at{RollAnchorX(spread, ramp), _run.generatedToY};
    const bool moving = _rng.Value() < _tuned.MovingAnchorChance(ramp);
    CreateAnchor(at, moving);
    MaybeSpawnStar(at, gap);
    _pickups.MaybeSpawnPowerup(at, gap);
}

float LevelGenerator::RollAnchorX(float spread, float ramp) {
    constexpr float CrossOverChance = 0.62f;
    // As shares of the view's width.
    constexpr float ShortestStep = 0.18f;
    constexpr float LongestStep = 0.6f;
    constexpr float CrowdedWithin = 0.13f;
    constexpr float StepWhenCrowded = 0.24f;

    const float width = _run.viewW;
    const float margin = Clamp(3 * spread + 52, 52.0f, 78.0f);
    if (_run.anchors.empty()) return _rng.Range(margin, width - margin);

    const float previousX = _run.anchors.back()->baseX;
    float direction = _run.TowardMiddle(previousX);
    // The rest is an even coin flip, so about 81 in 100 steps head for the middle.
    if (_rng.Value() >= CrossOverChance) direction = _rng.Value() < 0.5f ? -1 : 1;

    const float reach = std::min(LongestStep * width, 8 * spread + 245 + 42 * ramp);
    const float x = ClampInsideWalls(_run, previousX + direction * _rng.Range(ShortestStep * width, reach), margin);
    // A wall can eat the step. In a view 400 wide with a margin of 52, a move left from 60 stops
    // at 52, so the anchor goes 96 to the right of 60 instead, to 156.
    if (std::abs(x - previousX) >= CrowdedWithin * width) return x;
    return ClampInsideWalls(_run, previousX + _run.TowardMiddle(x) * StepWhenCrowded * width, margin);
}

void LevelGenerator::CreateAnchor(Vector2 at, bool moving) {
    const float pulse = _rng.Angle();
    Sway sway{.moving = moving};
    if (moving) {
        sway.amplitude = _rng.Range(24, std::min(0.15f * _run.viewW, 72.0f));
        sway.speed = _rng.Range(0.7f, 1.25f);
    }
    // Replaces the phase that `PlaceAnchor` copies from the pulse.
    PlaceAnchor(_run, at, sway, pulse)->phase = _rng.Angle();
}

void LevelGenerator::MaybeSpawnStar(Vector2 anchor, float gap) {
    constexpr float StarChance = 0.58f;

    // After one generated anchor without a star, the next gets one without a roll, so no two in a
    // row go without.
    const bool overdue = ++_anchorsSinceStar > 1;
    if (!overdue && _rng.Value() >= StarChance) return;

    const float x = anchor.x + _rng.Range(-85, 85);
    const float y = anchor.y + _rng.Range(48, std::max(gap - 25, 65.0f));
    PlaceStar(_run, {x, y}, _rng.Angle());
    _anchorsSinceStar = 0;
}

} // namespace tendrio::game
