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
/// The picture holds the shapes that are the same as in the frame before. Over a target that is first cleared, it is
/// made over that opaque ground and copied in place of the clearing; over anything else it is blended over
/// transparent black and laid over the target as premultiplied colour, which gives the same result up to the
/// rounding of one more blend.
class StillLayer {
public:
    /// What a pass over a cleared viewport lies on.
    struct Ground {
        Color color;
        /// The viewport is a texture that only this layer draws into, so it still holds the pass of the last frame,
        /// and only where the moving shapes were is the picture laid again.
        bool keepsLastFrame = false;
    };

    StillLayer(BatchPass& batches, FrameCounters& counters);

    /// Brings the picture up to date for drawing `list` over the current viewport of `width` by `height` in the given
    /// framebuffer, which `rebind` binds again, with its viewport, after the picture has been redrawn. A pass over a
    /// viewport cleared to a colour passes its `ground`. Answers the picture, or nothing when the pass is drawn shape
    /// by shape this frame; with a ground, the caller clears the viewport only then.
    template <typename Rebind>
    const TextureObject* Settle(const DrawList& list, int width, int height, Rebind&& rebind,
                                std::optional<Ground> ground = {}) {
        const std::uint32_t still = Prepare(list, width, height, ground);
        _pictureRedrawn = _drawnIndices != still;
        if (_pictureRedrawn) {
            Redraw(list, width, height, still);
            rebind();
        }
        return _drawnIndices > 0 ? &_picture.Texels() : nullptr;
    }

    /// Lays the picture down, unless the caller has laid it inside a pass of its own, and draws the shapes after it.
    void Finish(const DrawList& list, int width, int height, bool layPicture = true);

    /// Draws `list` over the current viewport: `Settle`, then `Finish`.
    template <typename Rebind>
    void Draw(const DrawList& list, int width, int height, Rebind&& rebind) {
        Settle(list, width, height, rebind);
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
    std::uint32_t Prepare(const DrawList& list, int width, int height, std::optional<Ground> ground);
    std::uint32_t StillIndices(const DrawList& list) const;
    float AreaBefore(const DrawList& list, std::uint32_t indices) const;
    void Redraw(const DrawList& list, int width, int height, std::uint32_t indices);
    void LayPicture();
    /// Lays the picture again where the moving shapes of the last frame were.
    void LayUnderLastMoving(int width, int height);
    /// Remembers where the shapes after the picture fall.
    void FindMoving(const DrawList& list, int width, int height);
    void Remember(const DrawList& list);

    BatchPass& _batches;
    FrameCounters& _counters;
    std::optional<Program> _program;
    VertexArray _noVertices;
    RenderTarget _picture;
    /// How many of the indices of the last frame's list the picture holds; 0 when there is none.
    std::uint32_t _drawnIndices = 0;
    int _width = 0, _height = 0;
    std::optional<Color> _ground;
    bool _keepsLastFrame = false;
    bool _pictureRedrawn = false;
    /// The target holds the picture, and the last frame's moving shapes within `_lastMoving`.
    bool _targetHoldsLastFrame = false;
    std::vector<TexelRect> _lastMoving;
    std::optional<Program> _patchProgram;
    VertexArray _patchLayout;
    Buffer _patchCorners;
    std::vector<Vector2> _corners;
    /// How many frames in a row have kept as many indices still as now.
    std::uint32_t _lastStill = 0;
    int _steadyFrames = 0;
    std::vector<DrawList::PackedVertex> _lastVertices;
    std::vector<std::uint32_t> _lastIndices;
    std::vector<BatchState> _lastBatches;
};

} // namespace tendrio::gl
