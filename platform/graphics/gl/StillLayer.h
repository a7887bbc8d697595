#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/graphics/DrawList.h"
#include "platform/graphics/gl/BatchPass.h"
#include "platform/graphics/gl/Objects.h"

namespace tendrio::gl {

/// Draws a pass whose leading shapes stand still, like the menu's card or the cavern behind it, from a picture of
/// them made once, and draws only the rest shape by shape. Without a GPU every pixel costs, so three screens of
/// layers laid over one another then cost one.
///
/// The picture holds the shapes that are the same as in the frame before, blended over transparent black; it is laid
/// over the target as premultiplied colour, which gives the same result up to the rounding of one more blend.
class StillLayer {
public:
    StillLayer(BatchPass& batches, FrameCounters& counters);

    /// Draws `list` over the current viewport of `width` by `height` in the given framebuffer, which `rebind` binds
    /// again, with its viewport, after the picture has been redrawn.
    template <typename Rebind>
    void Draw(const DrawList& list, int width, int height, Rebind&& rebind) {
        const std::uint32_t still = Prepare(list, width, height);
        if (_drawnIndices != still) {
            Redraw(list, width, height, still);
            rebind();
        }
        Finish(list, width, height);
    }

private:
    /// A texture of a batch, as it was when the picture was made.
    struct TextureState {
        std::weak_ptr<const Texture> texture;
        std::uint32_t revision = 0;
    };
    struct BatchState {
        std::uint32_t firstIndex = 0;
        int textureCount = 0;
        std::array<TextureState, DrawList::MaxBatchTextures> textures{};
    };

    /// Answers how many leading indices the picture should hold this frame.
    std::uint32_t Prepare(const DrawList& list, int width, int height);
    std::uint32_t StillIndices(const DrawList& list) const;
    float AreaBefore(const DrawList& list, std::uint32_t indices) const;
    void Redraw(const DrawList& list, int width, int height, std::uint32_t indices);
    /// Lays the picture down and draws the shapes after it, then remembers the list.
    void Finish(const DrawList& list, int width, int height);
    void Remember(const DrawList& list);

    BatchPass& _batches;
    FrameCounters& _counters;
    std::optional<Program> _program;
    VertexArray _noVertices;
    RenderTarget _picture;
    /// How many of the indices of the last frame's list the picture holds; 0 when there is none.
    std::uint32_t _drawnIndices = 0;
    int _width = 0, _height = 0;
    std::vector<DrawList::PackedVertex> _lastVertices;
    std::vector<std::uint32_t> _lastIndices;
    std::vector<BatchState> _lastBatches;
};

} // namespace tendrio::gl
