#pragma once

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
    /// Draws the finished scene into the current viewport.
    void Composite(const PostProfile& profile);

private:
    struct Programs {
        Programs();
        Program highlights, blur, composite, compositeWithFringes;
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
