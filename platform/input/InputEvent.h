#pragma once

#include <string>
#include <variant>

#include "platform/base/Vector.h"
#include "platform/input/Key.h"

/// What a host reports to `Input`. Positions are pixels of the picture, from its bottom-left corner, y up.
namespace tendrio {

/// The left mouse button and the first finger on the screen are the same pointer; only a mouse hovers.
enum class PointerDevice { Mouse, Touch };

struct PointerMoved {
    Vector2 position;
    PointerDevice device = PointerDevice::Mouse;
};

struct PointerPressed {
    Vector2 position;
    PointerDevice device = PointerDevice::Mouse;
};

struct PointerReleased {
    Vector2 position;
    PointerDevice device = PointerDevice::Mouse;
};

/// The mouse left the window.
struct PointerLeft {};

/// In notches; y is positive away from the user.
struct WheelTurned {
    Vector2 notches;
};

/// Reported again for each auto-repeat.
struct KeyPressed {
    Key key = Key::Escape;
    KeyModifiers modifiers = {};
};

struct KeyReleased {
    Key key = Key::Escape;
};

/// Finished UTF-8 text from the keyboard or an input method.
struct TextTyped {
    std::string text;
};

/// The window lost the focus: whatever is held is let go, and no click comes of it.
struct InputInterrupted {};

using InputEvent = std::variant<PointerMoved, PointerPressed, PointerReleased, PointerLeft, WheelTurned, KeyPressed,
                                KeyReleased, TextTyped, InputInterrupted>;

/// One step of editing a text, in the order it was made.
using Keystroke = std::variant<KeyPressed, TextTyped>;

} // namespace tendrio
