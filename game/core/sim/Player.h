#pragma once

#include <memory>
#include <vector>

#include "game/core/level/Entities.h"
#include "platform/base/Vector.h"

namespace tendrio::game {

struct TrailPoint {
    float x = 0;
    float y = 0;
    float life = 1; ///< Falls from 1 to 0.
};

/// The hero, in world units: x to the right, y growing with depth.
struct Player {
    static constexpr float BaseRadius = 13;

    float x = 0;
    float y = 0;
    float vx = 0;
    float vy = 0;
    float radius = BaseRadius;          ///< Swells in star mode.
    std::shared_ptr<Anchor> attached{}; ///< The anchor that the rope holds, if any.
    float ropeLength = 0;
    std::vector<TrailPoint> trail{}; ///< Newest first.
    float spin = 0;                  ///< The drawn rotation, in radians.
    bool alive = false;
    float startY = 0; ///< Score and difficulty are measured from this depth.
    float stunRemaining = 0;

    // The turn being made around an anchor, in degrees; see `SpinTracker`.
    float lastAnchorAngle = 0;
    float accumulatedAngle = 0;
    int completedSpins = 0;
    int spinAnchorId = 0;
    float spinPivotX = 0;
    float spinPivotY = 0;
    bool spinAirborne = false;

    float grappleHoldTime = 0;

    void MoveTo(Vector2 place);
    /// Takes the rope off without any event; see `Grapple::ReleaseHook` for a release.
    void Detach();
    void DropSpin();
    /// Leaves the hero at rest where it is: no rope, speed, stun, turn or trail.
    void Halt();
};

} // namespace tendrio::game
