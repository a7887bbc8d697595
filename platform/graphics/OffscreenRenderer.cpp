/*
 * Renders composed frames into a texture-sized target of its own, through an EGL context bound to
 * no surface. `Draw` makes the context current, fits the target to the `Screen` and waits for the
 * driver; `Read` takes its size from that target, so it belongs after a `Draw`.
 */
#include "platform/graphics/OffscreenRenderer.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "platform/graphics/Screen.h"
#include "platform/graphics/gl/Objects.h"

namespace tendrio {
namespace {

class SurfacelessContext {
public:
    SurfacelessContext() : _display(eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr)) {
        constexpr EGLint Version3[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
        if (eglInitialize(_display, nullptr, nullptr) && eglBindAPI(EGL_OPENGL_ES_API)) {
            _context = eglCreateContext(_display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, Version3);
        }
        // If a step above failed, `_context` is still empty and this throws, so every failure ends
        // in the same error.
        MakeCurrent();
    }

    // A context is current per thread, and another may have replaced it, so each `Draw` calls this
    // again.
    void MakeCurrent() const {
        if (!_context || !eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context)) {
            throw GraphicsError("OpenGL ES 3 is not available for drawing without a display.");
        }
    }

private:
    EGLDisplay _display;
    EGLContext _context = EGL_NO_CONTEXT;
};

} // namespace

// The order matters: the `FrameRenderer` makes GL calls as it is constructed, so the context must
// already be current.
struct OffscreenRenderer::Context {
    SurfacelessContext egl;
    FrameRenderer renderer;
    gl::RenderTarget target;
};

OffscreenRenderer::OffscreenRenderer() : _context(std::make_unique<Context>()) {}

OffscreenRenderer& OffscreenRenderer::Shared() {
    // Never destroyed: by the time statics are, the driver has run its own exit handlers.
    static auto* shared = new OffscreenRenderer;
    return *shared;
}

FrameCounters OffscreenRenderer::Draw() {
    auto& [egl, renderer, target] = *_context;
    egl.MakeCurrent();
    target.Begin(Screen::Width(), Screen::Height());
    const FrameCounters counters = renderer.Draw(
        _frame, {target.FramebufferName(), target.Width(), target.Height(), {0, 0, target.Width(), target.Height()}});
    // Without this wait, a timed `Draw` could leave out work that the driver had only queued.
    glFinish();
    return counters;
}

Screenshot OffscreenRenderer::Read() const {
    return Screenshot::ReadFramebuffer(_context->target.Width(), _context->target.Height());
}

} // namespace tendrio
