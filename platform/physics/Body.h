#pragma once

#include <cstdint>

#include "platform/base/Bounds.h"
#include "platform/scene/Component.h"

/// As much physics as the framework speaks of: boxes, and the bodies that they belong to. Nothing collides.
namespace tendrio {

/// One bit for each object layer.
using LayerMask = std::uint32_t;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
enum class ForceMode2D { Force, Impulse };

/// Makes one whole of the colliders on its object and below it.
class Body : public Component {};

/// A box in its object's space. One without depth serves as a flat collider.
class Collider : public Component {
public:
    Bounds box{{}, Vector3::Splat(0.5f)};

    Bounds WorldBounds() const;
    /// The nearest at or above this object; null when there is none.
    Body* AttachedBody() const;
};

} // namespace tendrio
