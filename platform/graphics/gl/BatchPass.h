#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <utility>

#include "platform/graphics/DrawList.h"
#include "platform/graphics/gl/Objects.h"
#include "platform/graphics/gl/TextureCache.h"

namespace tendrio::gl {

/// Draws a `DrawList`, one call for each batch, with the cheapest shader that the batch allows.
class BatchPass {
public:
    BatchPass(TextureCache& textures, FrameCounters& counters);

    /// Draws into the current viewport, whose size is given: the whole list, or the triangles of its indices from
    /// `firstIndex` up to `endIndex`.
    void Draw(const DrawList& list, int width, int height, std::uint32_t firstIndex = 0,
              std::uint32_t endIndex = std::numeric_limits<std::uint32_t>::max());

private:
    const Program& UseProgramFor(const DrawList::Batch& batch);

    TextureCache& _textures;
    FrameCounters& _counters;
    VertexArray _layout;
    Buffer _vertices;
    Buffer _indices;
    std::map<std::pair<int, bool>, Program> _programs; ///< By texture count and use of distance fields.
};

} // namespace tendrio::gl
