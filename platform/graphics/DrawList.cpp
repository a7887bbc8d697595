/*
 * Turns shapes into packed vertices, indices and batches. Each shape is tinted by the ramp, moved
 * into pixels, cut to the innermost clip and then appended to the last batch or to a new one.
 * Ramp, transform and clip are applied as a shape is added, so changing them affects only later
 * shapes. `_shape` and `_spare` are scratch space that each added shape overwrites. Until the
 * first `Reset` the clip is an empty box, which leaves nothing to draw.
 */
#include "platform/graphics/DrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/graphics/Texture.h"

namespace tendrio {
namespace {

/// Without a GPU every pixel of a batch pays for a sample of each of its textures, used or not. A shape starts a new
/// batch when joining would waste more samples than this, which is about the cost of a draw call.
constexpr float DrawCallCostInSamples = 30'000;

Vertex Between(const Vertex& a, const Vertex& b, float t) {
    return {Lerp(a.position, b.position, t), Lerp(a.uv, b.uv, t), Lerp(a.color, b.color, t)};
}

/// Unlike `Clamp01`, turns not-a-number into 0.
float Saturate(float value) {
    return value > 0 ? (value < 1 ? value : 1) : 0;
}

// Both modes multiply colour by alpha, and only the stored alpha differs: red at alpha 0.5 packs
// to (128, 0, 0, 128) for Alpha and (128, 0, 0, 0) for Additive.
Color32 Pack(const Color& color, BlendMode blend) {
    const float alpha = Saturate(color.a) * 255;
    // The inputs lie between 0 and 255, so adding a half rounds to nearest and the cast stays in
    // range.
    const auto byte = [](float value) { return static_cast<std::uint8_t>(value + 0.5f); };
    return {byte(Saturate(color.r) * alpha), byte(Saturate(color.g) * alpha), byte(Saturate(color.b) * alpha),
            byte(blend == BlendMode::Additive ? 0 : alpha)};
}

// Sums the cross products of a fan around the first corner, in either position or uv space. The
// result does not depend on the winding. There must be at least one corner; one or two give 0.
float AreaOf(std::span<const Vertex> corners, Vector2 Vertex::* space) {
    const Vector2 first = corners[0].*space;
    float doubled = 0;
    for (std::size_t i = 2; i < corners.size(); ++i) {
        const Vector2 a = corners[i - 1].*space - first;
        const Vector2 b = corners[i].*space - first;
        doubled += a.x * b.y - a.y * b.x;
    }
    return std::abs(doubled) / 2;
}

/// Keeps the part of a convex shape where `depth` of the position is not negative.
template <typename Depth>
void Cut(std::vector<Vertex>& corners, std::vector<Vertex>& spare, Depth depth) {
    spare.clear();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vertex& from = corners[i];
        const Vertex& to = corners[(i + 1) % corners.size()];
        const float fromDepth = depth(from.position);
        const float toDepth = depth(to.position);
        if (fromDepth >= 0) spare.push_back(from);
        // Depths of 3 and -1 put the new corner at 3 / 4 of the way. A corner exactly on the edge
        // makes the product 0, so it is kept once and not doubled by a crossing.
        if (fromDepth * toDepth < 0) spare.push_back(Between(from, to, fromDepth / (fromDepth - toDepth)));
    }
    corners.swap(spare);
}

} // namespace

void DrawList::Reset(Vector2 pictureSize) {
    _transform = {};
    _ramp.reset();
    _clips.assign(1, {0, 0, pictureSize.x, pictureSize.y});
    _vertices.clear();
    _indices.clear();
    _batches.clear();
}

void DrawList::PushClip(const Rect& pixels) {
    const Bounds outer = _clips.back();
    // Clips that do not overlap leave a left beyond the right, or a bottom beyond the top. No
    // point satisfies both, so everything is cut away.
    _clips.push_back({std::max(outer.left, pixels.x), std::max(outer.bottom, pixels.y),
                      std::min(outer.right, pixels.x + pixels.width), std::min(outer.top, pixels.y + pixels.height)});
}

void DrawList::PopClip() {
    // The first clip is the picture itself and must stay, because `ClipShape` and `PushClip` read
    // the last one unconditionally.
    if (_clips.size() < 2) throw std::logic_error("No clip was pushed.");
    _clips.pop_back();
}

void DrawList::AddQuad(const Paint& paint, const Rect& rect, const Rect& uv, Color color) {
    const float right = rect.x + rect.width, top = rect.y + rect.height;
    const float uvRight = uv.x + uv.width, uvTop = uv.y + uv.height;
    const Vertex corners[] = {{{rect.x, rect.y}, {uv.x, uv.y}, color},
                              {{right, rect.y}, {uvRight, uv.y}, color},
                              {{right, top}, {uvRight, uvTop}, color},
                              {{rect.x, top}, {uv.x, uvTop}, color}};
    AddPolygon(paint, corners);
}

void DrawList::AddPolygon(const Paint& paint, std::span<const Vertex> corners) {
    if (std::ranges::none_of(corners, [](const Vertex& corner) { return corner.color.a > 0; })) return;
    _shape.assign(corners.begin(), corners.end());
    for (Vertex& corner : _shape) {
        // The ramp is read while the position is still in the caller's space; the next statement
        // replaces it with pixels.
        if (_ramp) corner.color = corner.color * _ramp->At(corner.position.y);
        corner.position = _transform.Point(corner.position);
    }
    ClipShape();
    if (_shape.size() < 3) return;
    const float area = AreaOf(_shape, &Vertex::position);
    // A shape clipped to a sliver or folded flat has no area. `AppendShape` divides by the area,
    // so it must be above 0.
    if (area > 0) AppendShape(paint, area);
}

void DrawList::ClipShape() {
    constexpr float Far = std::numeric_limits<float>::max();
    // The box starts inside out so that the first corner sets every side. It lets a shape that
    // lies within the clip skip all four cuts, and is not updated between them because cutting
    // only shrinks the shape.
    Bounds box{Far, Far, -Far, -Far};
    for (const Vertex& corner : _shape) {
        const Vector2 p = corner.position;
        box = {std::min(box.left, p.x), std::min(box.bottom, p.y), std::max(box.right, p.x), std::max(box.top, p.y)};
    }
    const Bounds& clip = _clips.back();
    if (box.left < clip.left) Cut(_shape, _spare, [&](Vector2 p) { return p.x - clip.left; });
    if (box.right > clip.right) Cut(_shape, _spare, [&](Vector2 p) { return clip.right - p.x; });
    if (box.bottom < clip.bottom) Cut(_shape, _spare, [&](Vector2 p) { return p.y - clip.bottom; });
    if (box.top > clip.top) Cut(_shape, _spare, [&](Vector2 p) { return clip.top - p.y; });
}

// Returns the slot of the texture in the last batch, after opening a new batch if joining costs
// too much.
int DrawList::JoinBatch(const Texture* texture, float area) {
    // Gives `textureCount` when the batch does not hold the texture, which is also the next free
    // slot.
    const auto slotIn = [texture](const Batch& batch) {
        return static_cast<int>(
            std::find(batch.textures.begin(), batch.textures.begin() + batch.textureCount, texture) -
            batch.textures.begin());
    };
    const auto paysToJoin = [&](const Batch& batch) {
        const bool addsTexture = texture && slotIn(batch) == batch.textureCount;
        if (addsTexture && batch.textureCount == MaxBatchTextures) return false;
        const int unusedTextures = batch.textureCount - (texture && !addsTexture ? 1 : 0);
        // The shape pays for the textures it does not use, and a new texture is paid for by
        // everything already in the batch. With one texture and an area of 20,000, a shape of
        // 5,000 with another texture costs 5,000 + 20,000 and joins; one of 12,000 costs 32,000
        // and does not.
        return area * static_cast<float>(unusedTextures) + (addsTexture ? batch.area : 0) <= DrawCallCostInSamples;
    };
    // Only the last batch is considered, since joining an earlier one would draw the shape beneath
    // those added in between.
    if (_batches.empty() || !paysToJoin(_batches.back())) {
        _batches.push_back({.firstIndex = static_cast<std::uint32_t>(_indices.size())});
    }

    Batch& batch = _batches.back();
    batch.area += area;
    if (!texture) return NoTexture;
    const int slot = slotIn(batch);
    if (slot == batch.textureCount) batch.textures[static_cast<std::size_t>(batch.textureCount++)] = texture;
    return slot;
}

void DrawList::AppendShape(const Paint& paint, float area) {
    // This must come before the batch is fetched and before indices are added: it may open a
    // batch, which starts at the current end of `_indices`.
    const auto slot = static_cast<float>(JoinBatch(paint.texture, area));
    Batch& batch = _batches.back();

    float edgeScale = 0, edgeOffset = 0;
    if (paint.distanceField && paint.texture) {
        const DistanceField& field = *paint.distanceField;
        const Vector2 size = paint.texture->Size();
        // Both areas are of the clipped shape, so clipping does not change the ratio. A shape that
        // shows 64 by 64 texels on 32 by 32 pixels gives 2.
        const float texelsPerPixel = std::sqrt(AreaOf(_shape, &Vertex::uv) * size.x * size.y / area);
        // Where the field has run out, coverage must have too, or tiny glyphs would show their boxes.
        const float edge = std::max(0.5f - field.dilation / field.range, 0.02f);
        // With a range of 8, 2 texels per pixel and no dilation or softness, the scale is 4 and
        // the offset -1.5, so coverage climbs from 0 to 1 between alpha 0.375 and 0.625. The lower
        // limit on the scale keeps the offset at or below 0, so alpha 0 never has coverage.
        edgeScale = std::max(field.range / (texelsPerPixel + field.softness), 0.5f / edge);
        edgeOffset = 0.5f - edge * edgeScale;
        batch.hasDistanceField = true;
    }

    const auto first = static_cast<std::uint32_t>(_vertices.size());
    for (const Vertex& corner : _shape) {
        _vertices.push_back({corner.position, corner.uv, Pack(corner.color, paint.blend), slot, edgeScale, edgeOffset});
    }
    // A fan from the first corner, which fills the shape correctly only because it is convex. A
    // quad becomes 0, 1, 2 and 0, 2, 3.
    for (std::uint32_t i = 2; i < _shape.size(); ++i) {
        for (const std::uint32_t corner : {0u, i - 1, i}) _indices.push_back(first + corner);
    }
    batch.indexCount = static_cast<std::uint32_t>(_indices.size()) - batch.firstIndex;
}

} // namespace tendrio
