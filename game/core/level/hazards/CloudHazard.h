#pragma once

#include "game/core/level/hazards/SwayingHazard.h"

namespace tendrio::game {

/// A storm cloud: an ellipse that stuns the hero once each time it enters.
class CloudHazard final : public SwayingHazard {
public:
    float width = 0;
    float height = 0;

    HazardType Type() const override { return HazardType::Cloud; }
    HazardExtent Extent() const override { return {baseX, width / 2 + moveAmp, height / 2}; }
    HazardContact Poll(const Player& player) override;
    bool TryNearMiss(const Player&) override { return false; }
    bool StarModeOverlaps(const Player& player) const override;
    bool Touches(const Player& player) const;

private:
    bool _contacting = false;
};

} // namespace tendrio::game
