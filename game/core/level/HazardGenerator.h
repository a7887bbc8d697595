#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "game/core/level/DeterministicRng.h"
#include "game/core/level/Placement.h"

namespace tendrio::game {

class SwayingHazard;
class TunedValues;

/// Lays bands of hazards down the shaft from its own stream: one hazard a band, late in a run sometimes two, each
/// in a column that keeps clear of everything around it. A hazard that finds no column still spends its draws.
class HazardGenerator {
public:
    HazardGenerator(RunState& run, const TunedValues& tuned, std::int32_t seed)
        : _run(run), _tuned(tuned), _rng(seed) {}

    /// The first band lies no higher than this.
    void RaiseFloor(float y);
    /// Call after the anchors, stars and pickups down to `targetY` are in place.
    void GenerateHazardsTo(float targetY);
    /// No hazard exists for the next `points` of score. They are still made, and then swept away, so that what
    /// happens to a player never shifts the stream.
    void GrantHazardReprieve(float points);

private:
    struct Band {
        float y;
        float ramp;
        std::optional<HazardExtent> first{}; ///< A second hazard leaves the hero a lane beside this one.
    };

    /// How one kind of hazard sways and how much room it wants.
    struct Footprint {
        Vector2 halfSize;
        float swayChance;
        float minSway;
        float maxSway;
        float wallGap;
        float bodyHalfHeight; ///< Its half height as anchors and stars see it.
        Vector2 anchorRoom;   ///< From its edge to an anchor's centre.
        Vector2 starRoom;     ///< From its edge to a star's edge.
    };

    void SpawnHazardBand(float y);
    HazardType RollType(const Band& band);
    std::shared_ptr<SwayingHazard> Create(HazardType type, const Band& band);
    std::shared_ptr<SwayingHazard> CreateCloud(const Band& band);
    std::shared_ptr<SwayingHazard> CreateMeteor(const Band& band);
    std::shared_ptr<SwayingHazard> CreateChronoHazard(const Band& band);
    bool TryPlace(SwayingHazard& hazard, const Band& band, const Footprint& footprint);
    std::optional<float> FindOpenColumn(const Band& band, const Footprint& footprint, float sway);
    bool IsColumnBlocked(Vector2 spot, const Footprint& footprint, float sway) const;
    void SweepSafeBand();

    RunState& _run;
    const TunedValues& _tuned;
    DeterministicRng _rng;
    float _floorY = 0;
    std::optional<float> _nextBandY; ///< Empty until hazards unlock.
    std::optional<float> _lastChronoY;
    float _safeUntilY = 0;
};

} // namespace tendrio::game
