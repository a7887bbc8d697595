#pragma once

#include <functional>
#include <span>
#include <string>

#include "platform/base/Event.h"
#include "platform/scene/GameObject.h"

namespace tendrio {

/// The recipe of an object tree. An empty one stands for "none".
struct Template {
    std::string name;
    /// Fills the root, which is inactive meanwhile, so nothing wakes.
    std::function<void(GameObject& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }

    /// Builds, bakes and activates a copy; without a parent it is a root of the scene.
    GameObject& Instantiate(GameObject* parent = nullptr) const;
    GameObject& InstantiateInactive(GameObject* parent = nullptr) const;
};

/// Raised with the roots of each template's copy and each scene, after its builder and before anything in it wakes.
Event<std::span<GameObject* const>>& BakeHook();

} // namespace tendrio
