#pragma once

#include <cstdint>

namespace tendrio {

/// The keys that the game and its text fields answer to. Characters arrive as text, not as keys; the letters are here
/// for the editing shortcuts.
enum class Key : std::uint8_t {
    Escape,
    Space,
    Enter,
    Tab,
    Backspace,
    Delete,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Home,
    End,
    A,
    C,
    V,
    X,
    Count
};

struct KeyModifiers {
    bool shift = false;
    bool control = false;
};

} // namespace tendrio
