#pragma once

#include "platform/input/Input.h"

namespace tendrio::game {

/// The game's one control: a finger, the left mouse button, Space or the down arrow.
inline bool RawInputDown() {
    return Input::Pointer().held || Input::IsHeld(Key::Space) || Input::IsHeld(Key::DownArrow);
}

} // namespace tendrio::game
