#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/base/Vector.h"
#include "platform/graphics/Color32.h"

namespace tendrio {

class Texture;

enum class BlendMode { Alpha, Additive };

/// A corner of a shape. Its colour is not premultiplied, and tints the texture.
struct Vertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

/// How to read a texture whose alpha holds the distance to an outline: 0.5 on it, more inside. Lengths are in texels.
/// The edge comes out one screen pixel wide at any scale.
struct DistanceField {
    float range = 8;    ///< The distance between the values 0 and 1, so twice the reach to either side.
    float dilation = 0; ///< Moves the edge outward: for bold type, or for an outline drawn under the face.
    float softness = 0; ///< Widens the edge: for a shadow or a glow.
};

/// What a shape is filled with. The texture must live until the frame has been drawn; none means plain white.
struct Paint {
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Alpha;
    std::optional<DistanceField> distanceField{};
};

/// A tint that changes evenly from one height to another.
struct ColorRamp {
    float bottomY = 0;
    float topY = 1;
    Color bottom;
    Color top;

    Color At(float y) const { return Lerp(bottom, top, InverseLerp(bottomY, topY, y)); }
};

/// The shapes of one pass, back to front, gathered into as few draw calls as pays. Shapes go through the current
/// transform into pixels of the picture, with the origin at the lower left corner and y up. Either winding is drawn.
///
/// Clipping cuts the geometry and blending is carried by the vertex colour, so neither ends a batch. `Reset` keeps
/// the memory: a steady frame allocates nothing.
class DrawList {
public:
    static constexpr int MaxBatchTextures = 4;
    static constexpr int NoTexture = -1;

    /// A vertex as the GPU reads it.
    struct PackedVertex {
        Vector2 position;
        Vector2 uv;
        Color32 color; ///< Premultiplied; alpha 0 adds light.
        float textureSlot;
        float edgeScale; ///< A distance field's coverage is alpha * scale + offset. Scale 0 is a plain texture.
        float edgeOffset;
    };

    /// One draw call.
    struct Batch {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        std::array<const Texture*, MaxBatchTextures> textures{};
        int textureCount = 0;
        bool hasDistanceField = false;
        float area = 0; ///< In pixels, with overlaps counted each time.
    };

    /// Empties the list for a picture of the given size, and drops the transform and the clips.
    void Reset(Vector2 pictureSize);

    const Affine2& GetTransform() const { return _transform; }
    void SetTransform(const Affine2& toPixels) { _transform = toPixels; }
    /// Tints the corners of the shapes that follow, by their height before the transform.
    void SetRamp(const std::optional<ColorRamp>& ramp) { _ramp = ramp; }

    /// Until the matching `PopClip`, keeps what lies inside `pixels` and inside every clip pushed before.
    void PushClip(const Rect& pixels);
    void PopClip();

    /// `uv` is the part of the texture that fills `rect`.
    void AddQuad(const Paint& paint, const Rect& rect, const Rect& uv, Color color);
    /// A triangle, a quad or another convex shape with its corners in order around it.
    void AddPolygon(const Paint& paint, std::span<const Vertex> corners);

    std::span<const PackedVertex> Vertices() const { return _vertices; }
    std::span<const std::uint32_t> Indices() const { return _indices; }
    std::span<const Batch> Batches() const { return _batches; }

private:
    struct Bounds {
        float left, bottom, right, top;
    };

    void ClipShape();
    int JoinBatch(const Texture* texture, float area);
    void AppendShape(const Paint& paint, float area);

    Affine2 _transform;
    std::optional<ColorRamp> _ramp;
    std::vector<Bounds> _clips{{0, 0, 0, 0}}; ///< The first is the picture itself.
    std::vector<Vertex> _shape;               ///< The one being added, in pixels.
    std::vector<Vertex> _spare;
    std::vector<PackedVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<Batch> _batches;
};

} // namespace tendrio
