#pragma once

#include <memory>
#include <stdexcept>

#include "platform/graphics/Texture.h"

namespace tendrio {

struct Frame;

/// No display, no OpenGL ES 3, or a driver that refuses what it is given. The message is one line for the player.
struct GraphicsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct FrameCounters {
    int drawCalls = 0;
    int triangles = 0;
    int textureUploads = 0;
    /// Of the passes' still layers: pictures made of them, pictures laid whole, and areas of a kept frame laid again
    /// from its picture.
    int stillPicturesMade = 0;
    int stillPicturesLaid = 0;
    int stillPatchesLaid = 0;
};

/// A framebuffer (0 is the window's) of `width` by `height` texels, and the part of it that the picture fills.
struct DrawTarget {
    unsigned framebuffer = 0;
    int width = 0;
    int height = 0;
    TexelRect picture;
};

/// Draws frames with OpenGL ES 3: the world, the post pass over it, then the overlay. The same context must be
/// current from its construction to its destruction.
class FrameRenderer {
public:
    FrameRenderer();
    ~FrameRenderer();

    /// Draws into the target's picture and darkens the rest.
    FrameCounters Draw(const Frame& frame, const DrawTarget& target);

private:
    struct Passes;
    std::unique_ptr<Passes> _passes;
};

} // namespace tendrio
