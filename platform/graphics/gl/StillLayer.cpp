/*
 * Saves drawing shapes that have not changed. Prepare compares the list with the last frame's and
 * returns how many leading indices a picture should hold, Redraw draws that many into the picture,
 * and Finish lays the picture down, draws the remaining indices on top and remembers the list for
 * the next comparison. The count in _drawnIndices ties the steps together: what lies before it is
 * in the picture, what lies after it is drawn live. If the target still holds the last frame,
 * Finish may restore only the areas that the live shapes covered.
 */
#include "platform/graphics/gl/StillLayer.h"

#include <algorithm>
#include <cmath>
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

// The texels are fetched without filtering, so the picture is copied exactly when the viewport has
// its size.
constexpr std::string_view PictureShader = R"(
uniform sampler2D picture;
in vec2 uv;
out vec4 pixel;

void main() {
    pixel = texelFetch(picture, ivec2(uv * vec2(textureSize(picture, 0))), 0);
})";

constexpr std::string_view PatchVertexShader = R"(
layout(location = 0) in vec2 corner;
uniform vec2 pictureSize;

void main() {
    gl_Position = vec4(corner / pictureSize * 2.0 - 1.0, 0.0, 1.0);
})";

// Each pixel fetches the texel at its own window position, so a patch needs no texture
// coordinates, but the target must line up with the picture from its lower left corner.
constexpr std::string_view PatchFragmentShader = R"(
uniform sampler2D picture;
out vec4 pixel;

void main() {
    pixel = texelFetch(picture, ivec2(gl_FragCoord.xy), 0);
})";

// Comparing bytes is strict: 0.0 and -0.0 differ, which at worst counts a still vertex as changed.
bool SameVertex(const DrawList::PackedVertex& a, const DrawList::PackedVertex& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

StillLayer::StillLayer(BatchPass& batches, FrameCounters& counters) : _batches(batches), _counters(counters) {}

std::uint32_t StillLayer::Prepare(const DrawList& list, int width, int height, std::optional<Ground> ground) {
    const std::optional<Color> groundColor = ground ? std::optional(ground->color) : std::nullopt;
    // A picture made for another size or ground colour cannot be reused, so its count drops to 0
    // and the choice below starts from nothing.
    if (width != _width || height != _height || groundColor != _ground) {
        _drawnIndices = 0;
        _width = width;
        _height = height;
        _ground = groundColor;
    }
    if (!ground || !ground->keepsLastFrame) _targetHoldsLastFrame = false;
    _keepsLastFrame = ground && ground->keepsLastFrame;
    const std::uint32_t still = StillIndices(list);
    // Counts the frames in a row in which the still part has kept its length; any change starts it
    // again.
    _steadyFrames = still == _lastStill ? _steadyFrames + 1 : 0;
    _lastStill = still;
    const float screen = static_cast<float>(width) * static_cast<float>(height);
    const float stillScreens = AreaBefore(list, still) / screen;
    // The picture stays usable while everything in it is still. If it holds 3 screens, growth to
    // 3.5 waits for 30 steady frames, while 4.2 has it made anew at once. If something inside it
    // has changed, the last line decides as if there were no picture.
    if (_drawnIndices > 0 && still >= _drawnIndices) {
        const bool grown = stillScreens - AreaBefore(list, _drawnIndices) / screen > RedrawForScreens ||
                           (still > _drawnIndices && _steadyFrames >= SteadyFrames);
        return grown ? still : _drawnIndices;
    }
    return stillScreens >= WorthwhileScreens ? still : 0;
}

// Finds the longest unchanged start of the list in three steps: equal vertices, then equal indices
// that point only at those vertices, then batches whose textures are the same and unwritten. The
// first batch that fails ends the still part at its first index, as the batches before it have
// passed.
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
    // Rounds down to whole triangles: 100 equal indices give 99.
    auto still = static_cast<std::uint32_t>(same - same % 3);

    // A slot names a texture of its batch, and the leading shapes put theirs in first.
    const auto batches = list.Batches();
    for (std::size_t i = 0; i < batches.size() && batches[i].firstIndex < still; ++i) {
        const DrawList::Batch& batch = batches[i];
        if (i >= _lastBatches.size() || _lastBatches[i].firstIndex != batch.firstIndex) return batch.firstIndex;
        const BatchState& was = _lastBatches[i];
        // Only the slots that both frames have are compared, since shapes added later to the same
        // batch may bring further textures.
        for (int slot = 0; slot < std::min(batch.textureCount, was.textureCount); ++slot) {
            const TextureState& texture = was.textures[static_cast<std::size_t>(slot)];
            const Texture* now = batch.textures[static_cast<std::size_t>(slot)];
            // A weak pointer is not fooled by a new texture at a freed one's address: it locks to
            // null and the comparison fails. The revision catches a texture that was written to in
            // place.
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
        // A batch that is cut counts by its share of indices: 100 of 300 indices in a batch with
        // an area of 60000 add 20000.
        area += batch.area * static_cast<float>(inside) / static_cast<float>(batch.indexCount);
    }
    return area;
}

void StillLayer::Redraw(const DrawList& list, int width, int height, std::uint32_t indices) {
    _drawnIndices = indices;
    if (indices == 0) return;
    // This binds the picture's framebuffer, so the caller has to direct drawing back to its target
    // before Finish.
    _picture.Begin(width, height);
    ++_counters.stillPicturesMade;
    const Color clear = _ground.value_or(Color{0, 0, 0, 0});
    // Over a ground the picture starts opaque. Without one it starts fully transparent, so that it
    // can later be blended over what is already there.
    glClearColor(clear.r, clear.g, clear.b, _ground ? 1 : 0);
    glClear(GL_COLOR_BUFFER_BIT);
    _batches.Draw(list, width, height, 0, indices);
}

// With layPicture false the still shapes are not drawn here at all, so the caller has to bring the
// picture in by itself.
void StillLayer::Finish(const DrawList& list, int width, int height, bool layPicture) {
    const bool patch = _targetHoldsLastFrame && !_pictureRedrawn;
    if (_drawnIndices > 0 && layPicture) patch ? LayUnderLastMoving(width, height) : LayPicture();
    _batches.Draw(list, width, height, _drawnIndices);
    // Patching next time needs a target that shows nothing but the opaque picture and the live
    // shapes over it, hence the ground and a picture laid in this frame.
    _targetHoldsLastFrame = _drawnIndices > 0 && layPicture && _ground && _keepsLastFrame;
    if (_targetHoldsLastFrame) FindMoving(list, width, height);
    // Comes last, because until now the remembered list is that of the frame before.
    Remember(list);
}

void StillLayer::LayPicture() {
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
    ++_counters.stillPicturesLaid;
}

// Outside the areas that last frame's live shapes covered, the target already equals the picture,
// so only those areas are copied back. If there were none, nothing needs restoring.
void StillLayer::LayUnderLastMoving(int width, int height) {
    if (_lastMoving.empty()) return;
    if (!_patchProgram) {
        _patchProgram.emplace(PatchVertexShader, PatchFragmentShader);
        // The vertex array remembers the buffer and its format, so this is declared once and later
        // calls only refill the buffer.
        glBindVertexArray(_patchLayout.Name());
        glBindBuffer(GL_ARRAY_BUFFER, _patchCorners.Name());
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vector2), nullptr);
    }
    _corners.clear();
    for (const TexelRect& area : _lastMoving) {
        const Vector2 min{static_cast<float>(area.x), static_cast<float>(area.y)};
        const Vector2 max{static_cast<float>(area.x + area.width), static_cast<float>(area.y + area.height)};
        // Two triangles that share the diagonal from the lower left to the upper right corner.
        _corners.insert(_corners.end(), {min, {max.x, min.y}, max, min, max, {min.x, max.y}});
    }
    _patchProgram->Use();
    glUniform2f(_patchProgram->Uniform("pictureSize"), static_cast<float>(width), static_cast<float>(height));
    BindTexture(0, _picture.Texels());
    glBindVertexArray(_patchLayout.Name());
    glBindBuffer(GL_ARRAY_BUFFER, _patchCorners.Name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_corners.size() * sizeof(Vector2)), _corners.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_corners.size()));
    ++_counters.drawCalls;
    _counters.triangles += static_cast<int>(_corners.size() / 3);
    _counters.stillPatchesLaid += static_cast<int>(_lastMoving.size());
}

// Lists the rectangles that the live triangles touch, for the next frame to restore. A triangle is
// joined only with the latest rectangle, which suits shapes that follow each other in place.
// Rectangles may therefore overlap, which merely copies some pixels twice.
void StillLayer::FindMoving(const DrawList& list, int width, int height) {
    // A pixel of margin holds whatever a triangle's edge reaches past its corners.
    constexpr int Margin = 1;
    // Past this many areas, the last one grows to hold the rest.
    constexpr std::size_t MostAreas = 64;
    _lastMoving.clear();
    const auto vertices = list.Vertices();
    const auto indices = list.Indices();
    for (std::size_t i = _drawnIndices; i + 2 < indices.size(); i += 3) {
        Vector2 min = vertices[indices[i]].position, max = min;
        for (std::size_t corner = 1; corner < 3; ++corner) {
            const Vector2 at = vertices[indices[i + corner]].position;
            min = {std::min(min.x, at.x), std::min(min.y, at.y)};
            max = {std::max(max.x, at.x), std::max(max.y, at.y)};
        }
        // Rounds outwards, then adds the margin: a triangle from x = 10.3 to 20.2 covers 9 to 22.
        // Clamping keeps the area inside the target.
        const int left = std::clamp(static_cast<int>(std::floor(min.x)) - Margin, 0, width);
        const int bottom = std::clamp(static_cast<int>(std::floor(min.y)) - Margin, 0, height);
        const int right = std::clamp(static_cast<int>(std::ceil(max.x)) + Margin, 0, width);
        const int top = std::clamp(static_cast<int>(std::ceil(max.y)) + Margin, 0, height);
        // A triangle wholly outside the target has both sides clamped to the same edge and is
        // dropped.
        if (right <= left || top <= bottom) continue;
        TexelRect area{left, bottom, right - left, top - bottom};
        if (!_lastMoving.empty()) {
            TexelRect& last = _lastMoving.back();
            const bool touches = area.x <= last.x + last.width && last.x <= area.x + area.width &&
                                 area.y <= last.y + last.height && last.y <= area.y + area.height;
            if (touches || _lastMoving.size() >= MostAreas) {
                // The new corner is worked out first because the new width and height are measured
                // from it.
                const int x = std::min(last.x, area.x), y = std::min(last.y, area.y);
                last = {x, y, std::max(last.x + last.width, area.x + area.width) - x,
                        std::max(last.y + last.height, area.y + area.height) - y};
                continue;
            }
        }
        _lastMoving.push_back(area);
    }
}

// Copies the list's contents, so the comparison does not depend on the list living on or staying
// unchanged. Textures are held weakly, so remembering them does not keep them alive.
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
