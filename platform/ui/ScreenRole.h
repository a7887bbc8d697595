#pragma once

#include "platform/scene/Component.h"

namespace tendrio {

/// What a part of the picture is to the player, as the screen that builds it says. Whoever judges a frame knows each
/// part by what it is for, whatever it is called. A role holds for its object and everything below it, down to the
/// next object that has a role of its own.
enum class ScreenRole {
    HudGroup,        ///< Each child is one piece of a HUD, fixed to the frame.
    WorldLabel,      ///< One label or marker that follows something in the world.
    WorldLabelGroup, ///< Each child is a line of feedback that rises from what it tells of, over the world.
    Banner,          ///< Follows the world across the whole view, as a finish line does.
    Hero,            ///< The player's own figure in the world.
    WorldThing,      ///< Something in the world that the player meets: a pickup, a hazard, an anchor, a racer.
};

class ScreenRoleTag final : public Component {
public:
    explicit ScreenRoleTag(ScreenRole role) : _role(role) {}
    ScreenRole Role() const { return _role; }

    static void Set(GameObject& object, ScreenRole role);

private:
    ScreenRole _role;
};

} // namespace tendrio

#include "platform/scene/GameObject.h"

namespace tendrio {

inline void ScreenRoleTag::Set(GameObject& object, ScreenRole role) {
    if (ScreenRoleTag* tag = object.GetComponent<ScreenRoleTag>()) {
        tag->_role = role;
    } else {
        object.AddComponent<ScreenRoleTag>(role);
    }
}

} // namespace tendrio
