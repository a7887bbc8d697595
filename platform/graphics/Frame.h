#pragma once

#include <memory>

#include "platform/base/Color.h"
#include "platform/graphics/DrawList.h"
#include "platform/graphics/PostProfile.h"

namespace tendrio {

/// Everything that one picture shows, ready for the `FrameRenderer`. Keep one and compose it anew each frame.
struct Frame {
    Color background{0, 0, 0, 1};
    DrawList world;
    std::shared_ptr<const PostProfile> post; ///< None skips the post pass.
    DrawList overlay;

    /// Gathers what the current camera sees and what the overlays paint, at the size of the `Screen`. It needs no GL.
    void Compose();
};

} // namespace tendrio
