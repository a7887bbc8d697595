#include "platform/graphics/FrameRenderer.h"

#include "platform/graphics/Frame.h"
#include "platform/graphics/gl/BatchPass.h"
#include "platform/graphics/gl/PostPass.h"
#include "platform/graphics/gl/StillLayer.h"
#include "platform/graphics/gl/TextureCache.h"

namespace tendrio {
namespace {

constexpr Color MarginColor{0.008f, 0.01f, 0.03f, 1};

void Clear(Color color) {
    glClearColor(color.r, color.g, color.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void ClearOnly(TexelRect area, Color color) {
    glScissor(area.x, area.y, area.width, area.height);
    glEnable(GL_SCISSOR_TEST);
    Clear(color);
    glDisable(GL_SCISSOR_TEST);
}

} // namespace

struct FrameRenderer::Passes {
    FrameCounters counters;
    TextureCache textures{counters};
    gl::BatchPass batches{textures, counters};
    gl::PostPass post{counters};
    gl::StillLayer world{batches, counters};
    gl::StillLayer overlay{batches, counters};
};

FrameRenderer::FrameRenderer() : _passes(std::make_unique<Passes>()) {
    // Many rows of one-byte texels are not a multiple of four long.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DITHER);
}

FrameRenderer::~FrameRenderer() = default;

FrameCounters FrameRenderer::Draw(const Frame& frame, const DrawTarget& target) {
    auto& [counters, textures, batches, post, world, overlay] = *_passes;
    const auto [width, height] = std::pair{target.picture.width, target.picture.height};
    counters = {};
    textures.BeginFrame(height);
    const auto bindPicture = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(target.picture.x, target.picture.y, width, height);
    };
    // The picture hides what lies below it, so only a margin around it is darkened.
    const auto darkenMargin = [&] {
        const TexelRect& picture = target.picture;
        if (picture.x > 0 || picture.y > 0 || picture.width < target.width || picture.height < target.height) {
            Clear(MarginColor);
        }
    };
    // A picture of the world's still layers is made over the background, and stands in for clearing to it.
    const auto drawWorld = [&](const auto& rebind, bool keepsLastFrame, auto&& clear) {
        if (!world.Settle(frame.world, width, height, rebind, gl::StillLayer::Ground{frame.background, keepsLastFrame}))
            clear();
        world.Finish(frame.world, width, height);
    };

    if (!frame.post) {
        bindPicture();
        darkenMargin();
        drawWorld(bindPicture, false, [&] { ClearOnly(target.picture, frame.background); });
        overlay.Draw(frame.overlay, width, height, bindPicture);
        return counters;
    }

    const auto bindScene = [&] { post.BeginScene(width, height); };
    bindScene();
    // The scene is a texture of the post pass's own, which keeps what was drawn into it.
    drawWorld(bindScene, true, [&] { Clear(frame.background); });
    post.PrepareGlow(*frame.post);
    // The overlay's still picture is laid in the same pass as the scene.
    bindPicture();
    const gl::TextureObject* stillOverlay = overlay.Settle(frame.overlay, width, height, bindPicture);
    darkenMargin();
    post.Composite(*frame.post, stillOverlay);
    if (stillOverlay) ++counters.stillPicturesLaid;
    overlay.Finish(frame.overlay, width, height, false);
    return counters;
}

} // namespace tendrio
