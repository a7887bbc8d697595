#pragma once

#include "game/core/level/hazards/SwayingHazard.h"

namespace tendrio::game {

/// An upright hourglass that throws the hero back in time when the touch begins.
class ChronoHazard final : public SwayingHazard {
public:
    float halfWidth = 32;
    float halfHeight = 52;
    float outerRadius = 52; ///< Stands in for a half size that is not positive.
    float rotation = 0;

    HazardType Type() const override { return HazardType::Chrono; }
    HazardExtent Extent() const override { return {baseX, HalfWidth() + moveAmp, HalfHeight()}; }
    HazardContact Poll(const Player& player) override;
    bool TryNearMiss(const Player& player) override;
    bool StarModeOverlaps(const Player& player) const override;
    bool Touches(const Player& player) const;

    float HalfWidth() const { return halfWidth > 0 ? halfWidth : outerRadius; }
    float HalfHeight() const { return halfHeight > 0 ? halfHeight : outerRadius; }

private:
    bool _contacting = false;
    bool _nearMissed = false;
};

} // namespace tendrio::game
