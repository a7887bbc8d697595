#pragma once

#include "platform/base/Vector.h"

namespace tendrio {

/// The portrait picture that the game draws, in real pixels, with the origin at its lower left corner and y up. Any
/// margin that a window has around it is unknown to the game. The host sets it, or a test does.
class Screen {
public:
    static constexpr int DefaultWidth = 390;
    static constexpr int DefaultHeight = 844;

    static int Width();
    static int Height();
    static Vector2 Size();
    /// The part that no notch or system bar covers.
    static Rect SafeArea();

    /// Also makes the whole picture safe.
    static void SetSize(int width, int height);
    static void SetSafeArea(const Rect& area);
};

} // namespace tendrio
