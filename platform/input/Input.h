#pragma once

#include <memory>
#include <span>

#include "platform/input/InputEvent.h"

namespace tendrio {

/// The one pointer as it stands in this frame. Pixels from the picture's bottom-left corner, y up.
struct PointerState {
    Vector2 position;
    PointerDevice device = PointerDevice::Mouse;
    bool present = false; ///< A mouse is over the window, or a finger is on it or was lifted in this frame.
    bool held = false;
    bool pressed = false;     ///< In this frame.
    bool released = false;    ///< In this frame.
    bool interrupted = false; ///< The release was not the player's own.
};

/// Pointer, wheel, keys and typed text, the same for every reader throughout a frame. A host feeds events as they come,
/// and the next frame takes them in.
///
/// A button changes at most once a frame and later events wait their turn, so a press and release that arrive together
/// are seen as held for one frame and released in the next.
class Input {
public:
    static const PointerState& Pointer();
    /// Notches turned in this frame.
    static Vector2 Wheel();

    static bool IsHeld(Key key);
    /// In this frame; auto-repeats do not count.
    static bool WasPressed(Key key);
    /// This frame's keys, with their repeats, and its text.
    static std::span<const Keystroke> Keystrokes();

    /// A text field sets this while it is being edited; the host then turns on its input method.
    static void SetTextEntryActive(bool active);
    static bool TextEntryActive();

    /// For what is modal: no key reads as held or pressed for as long as anybody keeps such a hold.
    using KeyHold = std::shared_ptr<void>;
    [[nodiscard]] static KeyHold WithholdKeys();

    static void Feed(InputEvent event);
};

} // namespace tendrio
