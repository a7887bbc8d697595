#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

/// Finding the components that a pointer event goes to.
namespace tendrio {

/// Null unless the component is such a handler, and is active and enabled.
template <class Handler>
Handler* AsHandler(Component& component) {
    return component.IsActiveAndEnabled() ? dynamic_cast<Handler*>(&component) : nullptr;
}

/// The first object from `start` upwards that has such a handler, or null.
template <class Handler>
GameObject* NearestHandler(GameObject* start) {
    for (GameObject* object = start; object; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            if (AsHandler<Handler>(*component)) return object;
        }
    }
    return nullptr;
}

} // namespace tendrio
