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

FrameCounters FrameRenderer::Draw(const Frame& frame, unsigned framebuffer, TexelRect picture) {
    auto& [counters, textures, batches, post, world, overlay] = *_passes;
    counters = {};
    textures.BeginFrame(picture.height);
    const auto bindPicture = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(picture.x, picture.y, picture.width, picture.height);
    };

    if (frame.post) {
        const auto bindScene = [&] { post.BeginScene(picture.width, picture.height); };
        bindScene();
        Clear(frame.background);
        world.Draw(frame.world, picture.width, picture.height, bindScene);
        post.PrepareGlow(*frame.post);
    }

    bindPicture();
    Clear(MarginColor);
    if (frame.post) {
        post.Composite(*frame.post);
    } else {
        ClearOnly(picture, frame.background);
        world.Draw(frame.world, picture.width, picture.height, bindPicture);
    }
    overlay.Draw(frame.overlay, picture.width, picture.height, bindPicture);
    return counters;
}

} // namespace tendrio
