#pragma once

#include "game/core/sim/Player.h"
#include "platform/base/Vector.h"

namespace tendrio::game {

enum class HazardType { Cloud, Meteor, Chrono };

enum class HazardContact { None = 0, Stun = 1, Lethal = 2, Rewind = 3 };

/// The box that a hazard keeps within over its whole sway.
struct HazardExtent {
    float centerX = 0;
    float halfWidth = 0;
    float halfHeight = 0;
};

/// An obstacle hanging in the shaft. It knows its own shape; what a contact does is up to `HazardContacts`.
class IHazard {
public:
    virtual ~IHazard() = default;

    /// Says which of `CloudHazard`, `MeteorHazard` and `ChronoHazard` this is.
    virtual HazardType Type() const = 0;
    /// The present x, after sway.
    virtual float X() const = 0;
    virtual float Y() const = 0;
    virtual HazardExtent Extent() const = 0;

    virtual void Tick(float dt, float ambientTime, float viewWidth) = 0;
    /// Call once a step: some hazards report only the step on which the touch begins.
    virtual HazardContact Poll(const Player& player) = 0;
    virtual void Flash() = 0;
    /// True at most once for each hazard.
    virtual bool TryNearMiss(const Player& player) = 0;
    /// The coarser, more generous shape that star mode smashes.
    virtual bool StarModeOverlaps(const Player& player) const = 0;

    Vector2 Center() const { return {X(), Y()}; }
};

} // namespace tendrio::game
