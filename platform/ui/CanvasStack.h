#pragma once

#include <optional>
#include <span>

#include "platform/base/Vector.h"

namespace tendrio {

class Canvas;
class DrawList;
class Graphic;

/// A graphic as it stands on the screen, with all that it inherits from the elements above it.
struct PlacedGraphic {
    Graphic* graphic = nullptr;
    Rect rect; ///< In its own space.
    Affine2 toScreen;
    std::optional<Rect> clip; ///< In screen pixels.
    float alpha = 1;
    bool blocksRaycasts = true;
};

/// The canvases that are showing. Drawing and hit testing read the same list of their graphics, made afresh for each
/// use, so a tap always lands on what is seen.
class CanvasStack {
public:
    /// Back to front. Valid until the next call of any of these three.
    static std::span<const PlacedGraphic> Graphics();
    /// The topmost graphic that catches a tap at this pixel, or null.
    static Graphic* Raycast(Vector2 screenPoint);
    static void Draw(DrawList& list);

private:
    friend class Canvas;

    static void Add(Canvas& canvas);
    static void Remove(Canvas& canvas);
};

} // namespace tendrio
