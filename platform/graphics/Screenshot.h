#pragma once

#include <filesystem>
#include <vector>

#include "platform/graphics/Color32.h"

namespace tendrio {

/// An opaque picture as the renderer drew it. Like the screen, it counts from its lower left corner.
class Screenshot {
public:
    /// Draws the running game at the size of the `Screen`, with no need for a display. Throws `GraphicsError`.
    static Screenshot Take();
    /// Copies from the framebuffer that is bound in the current context.
    static Screenshot ReadFramebuffer(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    Color32 Pixel(int x, int y) const;

    /// Makes the folder if need be. Throws `std::runtime_error` when the file cannot be written.
    void SavePng(const std::filesystem::path& file) const;

private:
    Screenshot(int width, int height);

    int _width;
    int _height;
    std::vector<Color32> _pixels;
};

} // namespace tendrio
