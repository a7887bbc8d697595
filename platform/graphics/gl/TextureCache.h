#pragma once

#include <memory>
#include <unordered_map>

#include "platform/graphics/FrameRenderer.h"
#include "platform/graphics/Texture.h"
#include "platform/graphics/gl/Objects.h"

namespace tendrio {

/// The GPU's copies of the textures that have been drawn. A copy goes when its texture does. Atlas pages, which can
/// be read again, also make way for each other once they fill a budget, the longest unused first.
///
/// A software renderer keeps its textures in the game's own memory. There the budget is small, and while the picture is
/// no larger than a plain display's, fine pages go without their largest mip level, which is three quarters of them.
class TextureCache {
public:
    explicit TextureCache(FrameCounters& counters);

    /// Drops the copies of dead textures and uploads one that waits to be prewarmed, if there is room.
    void BeginFrame(int pictureHeight);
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
    std::int64_t PageBudget() const;
    std::int64_t PageBytes(const Texture& texture) const;
    int FirstLevelOf(const Texture& page) const;
    void UploadWhole(const Texture& texture) const;
    static void UploadRowsChangedSince(std::uint32_t revision, const Texture& texture);

    FrameCounters& _counters;
    bool _isSoftware;
    bool _halvesFinePages = false;
    std::uint64_t _frame = 1;
    std::unordered_map<const Texture*, Copy> _copies;
};

} // namespace tendrio
