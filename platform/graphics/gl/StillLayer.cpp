#include "platform/graphics/gl/StillLayer.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/Texture.h"

namespace tendrio::gl {
namespace {

/// Laying the picture down costs about one screen of pixels, so it pays only for more than that. Below this area of
/// still shapes, in screens, the pass is drawn as it comes.
constexpr float WorthwhileScreens = 1.5f;
/// The picture is made anew when this many more screens have come to stand still since it was made,
constexpr float RedrawForScreens = 1;
/// or when any more have, and have stood still this many frames: a card that has settled is then one picture.
constexpr int SteadyFrames = 30;

constexpr std::string_view PictureShader = R"(
uniform sampler2D picture;
in vec2 uv;
out vec4 pixel;

void main() {
    pixel = texelFetch(picture, ivec2(uv * vec2(textureSize(picture, 0))), 0);
})";

bool SameVertex(const DrawList::PackedVertex& a, const DrawList::PackedVertex& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

StillLayer::StillLayer(BatchPass& batches, FrameCounters& counters) : _batches(batches), _counters(counters) {}

std::uint32_t StillLayer::Prepare(const DrawList& list, int width, int height, std::optional<Color> ground) {
    if (width != _width || height != _height || ground != _ground) {
        _drawnIndices = 0;
        _width = width;
        _height = height;
        _ground = ground;
    }
    const std::uint32_t still = StillIndices(list);
    _steadyFrames = still == _lastStill ? _steadyFrames + 1 : 0;
    _lastStill = still;
    const float screen = static_cast<float>(width) * static_cast<float>(height);
    const float stillScreens = AreaBefore(list, still) / screen;
    if (_drawnIndices > 0 && still >= _drawnIndices) {
        const bool grown = stillScreens - AreaBefore(list, _drawnIndices) / screen > RedrawForScreens ||
                           (still > _drawnIndices && _steadyFrames >= SteadyFrames);
        return grown ? still : _drawnIndices;
    }
    return stillScreens >= WorthwhileScreens ? still : 0;
}

std::uint32_t StillLayer::StillIndices(const DrawList& list) const {
    const auto vertices = list.Vertices();
    const std::size_t vertexCount = std::min(vertices.size(), _lastVertices.size());
    std::size_t sameVertices = 0;
    while (sameVertices < vertexCount && SameVertex(vertices[sameVertices], _lastVertices[sameVertices])) {
        ++sameVertices;
    }

    // Shapes come in order, so the same leading indices name the same leading triangles.
    const auto indices = list.Indices();
    const std::size_t indexCount = std::min(indices.size(), _lastIndices.size());
    std::size_t same = 0;
    while (same < indexCount && indices[same] == _lastIndices[same] && indices[same] < sameVertices) ++same;
    auto still = static_cast<std::uint32_t>(same - same % 3);

    // A slot names a texture of its batch, and the leading shapes put theirs in first.
    const auto batches = list.Batches();
    for (std::size_t i = 0; i < batches.size() && batches[i].firstIndex < still; ++i) {
        const DrawList::Batch& batch = batches[i];
        if (i >= _lastBatches.size() || _lastBatches[i].firstIndex != batch.firstIndex) return batch.firstIndex;
        const BatchState& was = _lastBatches[i];
        for (int slot = 0; slot < std::min(batch.textureCount, was.textureCount); ++slot) {
            const TextureState& texture = was.textures[static_cast<std::size_t>(slot)];
            const Texture* now = batch.textures[static_cast<std::size_t>(slot)];
            if (texture.texture.lock().get() != now || now->Revision() != texture.revision) return batch.firstIndex;
        }
    }
    return still;
}

float StillLayer::AreaBefore(const DrawList& list, std::uint32_t indices) const {
    float area = 0;
    for (const DrawList::Batch& batch : list.Batches()) {
        if (batch.firstIndex >= indices) break;
        const std::uint32_t inside = std::min(batch.indexCount, indices - batch.firstIndex);
        area += batch.area * static_cast<float>(inside) / static_cast<float>(batch.indexCount);
    }
    return area;
}

void StillLayer::Redraw(const DrawList& list, int width, int height, std::uint32_t indices) {
    _drawnIndices = indices;
    if (indices == 0) return;
    _picture.Begin(width, height);
    const Color clear = _ground.value_or(Color{0, 0, 0, 0});
    glClearColor(clear.r, clear.g, clear.b, _ground ? 1 : 0);
    glClear(GL_COLOR_BUFFER_BIT);
    _batches.Draw(list, width, height, 0, indices);
}

void StillLayer::Finish(const DrawList& list, int width, int height, bool layPicture) {
    if (_drawnIndices > 0 && layPicture) {
        if (!_program) _program.emplace(ViewportTriangle, PictureShader);
        _program->Use();
        BindTexture(0, _picture.Texels());
        // Made over the ground, the picture is the whole of what lies below.
        if (!_ground) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        FillViewport(_noVertices, _counters);
        glDisable(GL_BLEND);
    }
    _batches.Draw(list, width, height, _drawnIndices);
    Remember(list);
}

void StillLayer::Remember(const DrawList& list) {
    _lastVertices.assign(list.Vertices().begin(), list.Vertices().end());
    _lastIndices.assign(list.Indices().begin(), list.Indices().end());
    const auto batches = list.Batches();
    _lastBatches.resize(batches.size());
    for (std::size_t i = 0; i < batches.size(); ++i) {
        BatchState& state = _lastBatches[i];
        state.firstIndex = batches[i].firstIndex;
        state.textureCount = batches[i].textureCount;
        for (int slot = 0; slot < state.textureCount; ++slot) {
            const Texture* texture = batches[i].textures[static_cast<std::size_t>(slot)];
            state.textures[static_cast<std::size_t>(slot)] = {texture->weak_from_this(), texture->Revision()};
        }
    }
}

} // namespace tendrio::gl
