#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "game/core/level/DeterministicRng.h"
#include "game/core/level/HazardGenerator.h"
#include "game/core/level/PickupGenerator.h"

namespace tendrio::game {

class AuthoredLevelSource;

/// Builds the shaft of one run a little ahead of the camera, and removes what is far behind it.
///
/// Anchors, stars and pickups come from the level stream and hazards from a stream of their own, so that a draw
/// more or less in one family never shifts the other. Nothing here may read the clock, the score or a swaying
/// thing's present x: players on one seed must meet one level. The order of the draws is part of that promise.
class LevelGenerator {
public:
    /// `prefix` is null when the run has no authored opening.
    LevelGenerator(RunState& run, const TunedValues& tuned, std::int32_t seed, float hazardFloorY,
                   AuthoredLevelSource* prefix);

    /// Lays the opening of the level.
    void Start();
    void GenerateLevelTo(float targetY);
    /// Drops what is collected, and what lies above `y` unless the rope holds it.
    void CleanUpAbove(float y);

    HazardGenerator& Hazards() { return _hazards; }
    PickupGenerator& Pickups() { return _pickups; }

private:
    /// The anchor list as the last clean-up left it. Anchors keep their depth, and the list only ever grows at its
    /// end or loses anchors, so while its old last anchor stays where it was, only the anchors after it are new.
    struct AnchorWatch {
        std::size_t count = 0;
        const Anchor* last = nullptr;
        std::shared_ptr<const Anchor> pin; ///< Keeps the place of `last` from going to another anchor.
        float shallowestY = std::numeric_limits<float>::infinity();
    };

    bool AnchorsMayLieAbove(float y);
    void WatchAnchors();
    void EmitPrefixTo(float targetY);
    void HandOffFromPrefix();
    void GenerateAnchorStep();
    float RollAnchorX(float spread, float ramp);
    void CreateAnchor(Vector2 at, bool moving);
    void MaybeSpawnStar(Vector2 anchor, float gap);

    RunState& _run;
    const TunedValues& _tuned;
    AuthoredLevelSource* _prefix; ///< Null once it has handed off.
    DeterministicRng _rng;
    PickupGenerator _pickups;
    HazardGenerator _hazards;
    int _anchorsSinceStar = 0;
    AnchorWatch _anchorWatch;
};

} // namespace tendrio::game
