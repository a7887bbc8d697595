#pragma once

#include <memory>
#include <unordered_map>

#include "platform/graphics/FrameRenderer.h"
#include "platform/graphics/Texture.h"
#include "platform/graphics/gl/Objects.h"

namespace tendrio {

/// The GPU's copies of the textures that have been drawn. A copy goes when its texture does.
class TextureCache {
public:
    explicit TextureCache(FrameCounters& counters) : _counters(counters) {}

    /// Drops the copies of dead textures and uploads one that waits to be prewarmed.
    void BeginFrame();
    /// Brings the copy up to date first.
    void Bind(int unit, const Texture& texture);

private:
    struct Copy {
        std::weak_ptr<const Texture> original;
        gl::TextureObject object;
        std::uint32_t revision = 0;
    };

    static void UploadWhole(const Texture& texture);
    static void UploadRowsChangedSince(std::uint32_t revision, const Texture& texture);

    FrameCounters& _counters;
    std::unordered_map<const Texture*, Copy> _copies;
};

} // namespace tendrio
