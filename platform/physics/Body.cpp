#include "platform/physics/Body.h"

#include "platform/scene/GameObject.h"

namespace tendrio {

Bounds Collider::WorldBounds() const {
    return GetTransform().TransformBounds(box);
}

Body* Collider::AttachedBody() const {
    return Owner().GetComponentInParent<Body>();
}

} // namespace tendrio
