#pragma once

#include <span>
#include <vector>

#include "game/core/level/hazards/SwayingHazard.h"

namespace tendrio::game {

class DeterministicRng;

/// A rock with a jagged outline, lethal for as long as the hero touches it.
class MeteorHazard final : public SwayingHazard {
public:
    float coreRadius = 0;
    float outerRadius = 0;
    float rotation = 0;            ///< Radians; fixed at creation.
    std::vector<Vector2> vertices; ///< The outline around the centre, before rotation.

    HazardType Type() const override { return HazardType::Meteor; }
    HazardExtent Extent() const override { return {baseX, outerRadius + moveAmp, outerRadius}; }
    HazardContact Poll(const Player& player) override;
    bool TryNearMiss(const Player& player) override;
    bool StarModeOverlaps(const Player& player) const override;
    bool Touches(const Player& player) const;

    /// Draws an outline between the two radii, then the rotation and the phase.
    void RollShape(DeterministicRng& rng);

    static bool PointInPolygon(Vector2 point, std::span<const Vector2> polygon);
    static float DistanceToSegmentSquared(Vector2 point, Vector2 a, Vector2 b);

private:
    bool _nearMissed = false;
};

} // namespace tendrio::game
