#pragma once

#include <memory>

#include "platform/graphics/Frame.h"
#include "platform/graphics/FrameRenderer.h"
#include "platform/graphics/Screenshot.h"

namespace tendrio {

/// The real renderer on a GL context that needs no display, for tests, the gallery and benchmarks. The steps of a
/// frame are apart so that each can be timed; `Screenshot::Take` does them all. It is not for use beside a window.
class OffscreenRenderer {
public:
    /// Starting a driver is slow, so the process has one, made at first use. Throws `GraphicsError`.
    static OffscreenRenderer& Shared();

    /// The game's own share of drawing a frame, with no call to the driver.
    void Compose() { _frame.Compose(); }
    /// Draws what was last composed, and waits until the driver has finished.
    FrameCounters Draw();
    Screenshot Read() const;

private:
    struct Context;

    OffscreenRenderer();

    std::unique_ptr<Context> _context;
    Frame _frame;
};

} // namespace tendrio
