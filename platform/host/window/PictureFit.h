#pragma once

#include "platform/base/Vector.h"
#include "platform/graphics/Texture.h"

namespace tendrio {

struct WindowSize {
    int width = 0;
    int height = 0;

    bool operator==(const WindowSize&) const = default;
};

/// Where the portrait picture lies in a window: as large as fits, and centred. The desktop measures a window in
/// points from its upper left corner; on a high-DPI display a point is several pixels.
class PictureFit {
public:
    PictureFit(WindowSize points, WindowSize pixels);

    /// In the window's pixels.
    TexelRect Picture() const { return _picture; }
    WindowSize Pixels() const { return _pixels; }

    /// To pixels of the picture; a place in the margin lies outside it.
    Vector2 FromPoints(Vector2 point) const;
    /// The same for a place given as fractions of the window.
    Vector2 FromFractions(Vector2 fraction) const;

private:
    WindowSize _points;
    WindowSize _pixels;
    TexelRect _picture;
};

/// The size, in points, at which the window opens on a desktop with this much room.
WindowSize OpeningSize(WindowSize desktop);

} // namespace tendrio
