/*
 * Uploads a draw list's vertices and indices in one go, then issues one indexed call for each
 * batch that meets the requested index range. A batch picks its shader variant by texture count
 * and use of distance fields; variants are compiled when first needed and kept. Slot numbers tie
 * the parts together: slot n of a batch is bound to texture unit n, and a vertex names the slot it
 * samples.
 */
#include "platform/graphics/gl/BatchPass.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace tendrio::gl {
namespace {

// Positions are in pixels from the lower left: with a pictureSize of 800, x = 0 maps to -1, 400 to
// 0 and 800 to 1. The style is flat because an interpolated slot number might equal none.
constexpr std::string_view VertexShader = R"(
layout(location = 0) in vec4 positionAndUv;
layout(location = 1) in vec4 color;
layout(location = 2) in vec3 slotAndEdge;
uniform vec2 pictureSize;
out vec2 uv;
out vec4 tint;
flat out vec3 style;

void main() {
    gl_Position = vec4(positionAndUv.xy / pictureSize * 2.0 - 1.0, 0.0, 1.0);
    uv = positionAndUv.zw;
    tint = color;
    style = slotAndEdge;
})";

// GLSL ES 3.00 allows only constant indices into a sampler array, so each slot has its own line,
// and the mix keeps the sample whose slot matches. A vertex that matches no slot stays white and
// shows its bare tint.
constexpr std::string_view FragmentShader = R"(
uniform sampler2D textures[4];
in vec2 uv;
in vec4 tint;
flat in vec3 style;
out vec4 pixel;

// The bias picks the mip level that is finer than the screen rather than the nearest, which can be blurred.
#define SAMPLE(slot) \
    if (TEXTURES > slot) texel = mix(texel, texture(textures[slot], uv, -0.45), bvec4(style.x == float(slot)))

void main() {
    vec4 texel = vec4(1.0);
    SAMPLE(0);
    SAMPLE(1);
    SAMPLE(2);
    SAMPLE(3);
    if (DISTANCE_FIELDS == 1 && style.y > 0.0) texel = vec4(clamp(texel.a * style.y + style.z, 0.0, 1.0));
    pixel = texel * tint;
})";
static_assert(DrawList::MaxBatchTextures == 4);

const void* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Bytes are normalised, so 255 reaches the shader as 1.0. The attribute reads from the buffer that
// is bound to GL_ARRAY_BUFFER at this call.
void DeclareAttribute(GLuint location, GLint count, GLenum type, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, type, type == GL_UNSIGNED_BYTE, sizeof(DrawList::PackedVertex),
                          BufferOffset(offset));
}

template <typename T>
void Upload(GLenum target, const Buffer& buffer, std::span<const T> items) {
    glBindBuffer(target, buffer.Name());
    glBufferData(target, static_cast<GLsizeiptr>(items.size_bytes()), items.data(), GL_STREAM_DRAW);
}

} // namespace

BatchPass::BatchPass(TextureCache& textures, FrameCounters& counters) : _textures(textures), _counters(counters) {
    glBindVertexArray(_layout.Name());
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.Name());
    DeclareAttribute(0, 4, GL_FLOAT, offsetof(DrawList::PackedVertex, position));
    DeclareAttribute(1, 4, GL_UNSIGNED_BYTE, offsetof(DrawList::PackedVertex, color));
    DeclareAttribute(2, 3, GL_FLOAT, offsetof(DrawList::PackedVertex, textureSlot));
}

void BatchPass::Draw(const DrawList& list, int width, int height, std::uint32_t firstIndex, std::uint32_t endIndex) {
    endIndex = std::min<std::uint32_t>(endIndex, static_cast<std::uint32_t>(list.Indices().size()));
    if (list.Batches().empty() || firstIndex >= endIndex) return;
    // The index buffer binding belongs to the vertex array, so the layout must be bound before the
    // uploads.
    glBindVertexArray(_layout.Name());
    Upload(GL_ARRAY_BUFFER, _vertices, list.Vertices());
    Upload(GL_ELEMENT_ARRAY_BUFFER, _indices, list.Indices());
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    for (const DrawList::Batch& batch : list.Batches()) {
        // Cuts the batch to the requested range: a batch of 30 indices from 60 on, asked for 66 to
        // 75, draws 9 indices or 3 triangles, starting 264 bytes into the index buffer.
        const std::uint32_t first = std::max(batch.firstIndex, firstIndex);
        const std::uint32_t end = std::min(batch.firstIndex + batch.indexCount, endIndex);
        if (first >= end) continue;
        // UseProgramFor also makes the program current, which glUniform2f relies on.
        glUniform2f(UseProgramFor(batch).Uniform("pictureSize"), static_cast<float>(width), static_cast<float>(height));
        for (int slot = 0; slot < batch.textureCount; ++slot) {
            _textures.Bind(slot, *batch.textures[static_cast<std::size_t>(slot)]);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(end - first), GL_UNSIGNED_INT,
                       BufferOffset(first * sizeof(std::uint32_t)));
        ++_counters.drawCalls;
        _counters.triangles += static_cast<int>((end - first) / 3);
    }
    glDisable(GL_BLEND);
}

const Program& BatchPass::UseProgramFor(const DrawList::Batch& batch) {
    const std::pair key{batch.textureCount, batch.hasDistanceField};
    if (const auto known = _programs.find(key); known != _programs.end()) {
        known->second.Use();
        return known->second;
    }

    const std::string defines = "#define TEXTURES " + std::to_string(batch.textureCount) +
                                "\n#define DISTANCE_FIELDS " + (batch.hasDistanceField ? "1\n" : "0\n");
    // References into a std::map survive later insertions, so the returned program stays valid.
    const Program& program = _programs.try_emplace(key, VertexShader, FragmentShader, defines).first->second;
    program.Use();
    // Uniform values stay with their program, so the units are set once, right after it is built.
    constexpr GLint Units[] = {0, 1, 2, 3};
    glUniform1iv(program.Uniform("textures"), batch.textureCount, Units);
    return program;
}

} // namespace tendrio::gl
