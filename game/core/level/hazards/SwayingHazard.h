#pragma once

#include "game/core/level/hazards/IHazard.h"

namespace tendrio::game {

/// What all hazards share: a place, a sideways sway that follows the ambient clock, and a hit flash.
class SwayingHazard : public IHazard {
public:
    float x = 0;
    float baseX = 0;
    float y = 0;
    bool moving = false;
    float moveAmp = 0;
    float moveSpeed = 0;
    float phase = 0;
    float hitFlash = 0; ///< Falls from 1 to 0 after a hit; only drawn.

    float X() const final { return x; }
    float Y() const final { return y; }
    void Tick(float dt, float ambientTime, float viewWidth) final;
    void Flash() final { hitFlash = 1; }

protected:
    /// Whether the hero is level with the hazard and only just beside it.
    bool Brushes(const Player& player, float halfWidth, float halfHeight) const;
};

} // namespace tendrio::game
