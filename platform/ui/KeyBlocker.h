#pragma once

#include "platform/input/Input.h"
#include "platform/scene/Component.h"

namespace tendrio {

/// Does for the keys what a scrim does for the pointer: while its object is active, what lies below gets none. Text
/// fields, and whatever else reads the keystrokes, still do.
class KeyBlocker : public Component {
    void OnEnable() override { _hold = Input::WithholdKeys(); }
    void OnDisable() override { _hold.reset(); }

    Input::KeyHold _hold;
};

} // namespace tendrio
