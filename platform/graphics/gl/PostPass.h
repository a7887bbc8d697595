#pragma once

#include <array>
#include <optional>

#include "platform/graphics/FrameRenderer.h"
#include "platform/graphics/PostProfile.h"
#include "platform/graphics/gl/Objects.h"

namespace tendrio::gl {

/// Applies a `PostProfile` in four draw calls. Only the last is at full size: the glow is made in a small texture,
/// whose alpha also carries the vignette.
class PostPass {
public:
    explicit PostPass(FrameCounters& counters) : _counters(counters) {}

    /// Directs drawing into the texture that the effects read.
    void BeginScene(int width, int height);
    void PrepareGlow(const PostProfile& profile);
    /// Draws the finished scene into the current viewport, with the premultiplied picture `over` laid on top, if any.
    void Composite(const PostProfile& profile, const TextureObject* over = nullptr);

private:
    struct Programs {
        Programs();
        Program highlights, blur;
        /// Indexed by whether the fringes are drawn and whether a picture lies over the scene.
        std::array<std::array<Program, 2>, 2> composite;
    };

    void ExtractHighlights(const Bloom& bloom);
    void Blur(const RenderTarget& from, RenderTarget& to, Vector2 stride, const Vignette& vignette);
    void FillViewport();

    FrameCounters& _counters;
    std::optional<Programs> _programs; ///< Compiled at first use: the first screen has no post pass.
    VertexArray _noVertices;
    RenderTarget _scene;
    RenderTarget _glow;
    RenderTarget _halfBlurred;
};

} // namespace tendrio::gl
