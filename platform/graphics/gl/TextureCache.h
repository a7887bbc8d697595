#pragma once

#include <memory>
#include <unordered_map>

#include "platform/graphics/FrameRenderer.h"
#include "platform/graphics/Texture.h"
#include "platform/graphics/gl/Objects.h"

namespace tendrio {

/// The GPU's copies of the textures that have been drawn. A copy goes when its texture does. Atlas pages, which can
/// be read again, also make way for each other once they fill a budget, the longest unused first.
class TextureCache {
public:
    explicit TextureCache(FrameCounters& counters);

    /// Drops the copies of dead textures and uploads one that waits to be prewarmed, if there is room.
    void BeginFrame();
    /// Brings the copy up to date first.
    void Bind(int unit, const Texture& texture);

private:
    struct Copy {
        std::weak_ptr<const Texture> original;
        gl::TextureObject object;
        std::uint32_t revision = 0;
        std::int64_t pageBytes = 0;
        std::uint64_t lastDrawn = 0; ///< The number of a frame; 0 for never.
    };

    Copy& BindCopy(int unit, const Texture& texture);
    bool HasRoomFor(const Texture& texture) const;
    void MakeRoomFor(const Texture& texture);
    static std::int64_t PageBytes(const Texture& texture);
    static void UploadWhole(const Texture& texture);
    static void UploadRowsChangedSince(std::uint32_t revision, const Texture& texture);

    FrameCounters& _counters;
    std::int64_t _pageBudget;
    std::uint64_t _frame = 1;
    std::unordered_map<const Texture*, Copy> _copies;
};

} // namespace tendrio
