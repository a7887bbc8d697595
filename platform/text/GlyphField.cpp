/*
 * Turns a closed outline into a picture of distances. GlyphField::Of sizes a blank field around
 * the edges, lets each edge that is not buried inside the shape lower the squared distances of the
 * pixels near it, and then goes through the rows to give the distances their side, inside or
 * outside. ScanLine decides the side, both for pixels and for finding buried edges; it answers for
 * the line it was last moved to, so MoveTo comes before IsInside.
 */
#include "platform/text/GlyphField.h"

#include <algorithm>
#include <cmath>

namespace tendrio {
namespace {

struct Crossing {
    float x;
    int winding;
};

/// Tells inside from outside along one horizontal line.
class ScanLine {
public:
    void MoveTo(std::span<const OutlineEdge> edges, float y) {
        _crossings.clear();
        for (const auto& [from, to] : edges) {
            // An end exactly on the line counts as below it. So where two edges meet on the line,
            // a contour passing through is counted once, not twice or not at all, and level edges
            // drop out before the division by their height.
            if ((from.y <= y) == (to.y <= y)) continue;
            _crossings.push_back({from.x + (y - from.y) / (to.y - from.y) * (to.x - from.x), to.y > from.y ? 1 : -1});
        }
    }

    bool IsInside(float x) const {
        int winding = 0;
        // Sums the crossings to the right of the point. Inside two overlapping strokes of the same
        // direction this gives 2 or -2, still inside; in a counter drawn the other way round, 1 -
        // 1 = 0 is outside.
        for (const Crossing& crossing : _crossings) {
            if (crossing.x > x) winding += crossing.winding;
        }
        return winding != 0;
    }

private:
    std::vector<Crossing> _crossings;
};

/// Where two strokes of a letter overlap, the edge of one runs inside the other and would show as a seam.
bool IsBuried(const OutlineEdge& edge, std::span<const OutlineEdge> edges, ScanLine& line) {
    constexpr float Probe = 0.05f;
    const Vector2 along = edge.to - edge.from;
    // The edge's normal, cut to a twentieth of a pixel: far enough to leave the edge, near enough
    // to seldom reach another one. An edge without length would divide by zero.
    const Vector2 side = Vector2{-along.y, along.x} * (Probe / std::hypot(along.x, along.y));
    const Vector2 middle = edge.from + along * 0.5f;
    const auto isInside = [&](Vector2 point) {
        line.MoveTo(edges, point.y);
        return line.IsInside(point.x);
    };
    return isInside(middle + side) && isInside(middle - side);
}

GlyphField BlankAround(std::span<const OutlineEdge> edges, int spread) {
    Vector2 low = edges.front().from;
    Vector2 high = low;
    for (const OutlineEdge& edge : edges) {
        // In closed contours an edge's start is another edge's end, so looking at the ends covers
        // all points.
        low = {std::min(low.x, edge.to.x), std::min(low.y, edge.to.y)};
        high = {std::max(high.x, edge.to.x), std::max(high.y, edge.to.y)};
    }
    GlyphField field;
    field.left = static_cast<int>(std::floor(low.x)) - spread;
    field.bottom = static_cast<int>(std::floor(low.y)) - spread;
    // With a spread of 7 and x from 1.2 to 8.7, left is 1 - 7 = -6 and the width 9 + 7 + 6 = 22.
    field.width = static_cast<int>(std::ceil(high.x)) + spread - field.left;
    field.height = static_cast<int>(std::ceil(high.y)) + spread - field.bottom;
    field.pixels.resize(static_cast<std::size_t>(field.width * field.height));
    return field;
}

/// Lowers the squared distances of the pixels within `spread` of the edge; the others cannot see it.
void Approach(const OutlineEdge& edge, const GlyphField& field, int spread, float* squared) {
    // Taking off half a pixel puts pixel centres on whole numbers, so x and y below can be used as
    // they are.
    const float startX = edge.from.x - static_cast<float>(field.left) - 0.5f;
    const float startY = edge.from.y - static_cast<float>(field.bottom) - 0.5f;
    const float alongX = edge.to.x - edge.from.x;
    const float alongY = edge.to.y - edge.from.y;
    const float inverseLength = 1 / (alongX * alongX + alongY * alongY);
    // The window is centred on the edge's middle and reaches about `spread` each way, then is
    // clipped to the field. This suits short edges, whose ends lie close to the middle.
    const int centerX = static_cast<int>(startX + alongX / 2);
    const int centerY = static_cast<int>(startY + alongY / 2);
    const int firstX = std::max(0, centerX - spread);
    const int lastX = std::min(field.width - 1, centerX + spread + 1);
    const int lastY = std::min(field.height - 1, centerY + spread + 1);
    for (int y = std::max(0, centerY - spread); y <= lastY; ++y) {
        for (int x = firstX; x <= lastX; ++x) {
            float dx = static_cast<float>(x) - startX;
            float dy = static_cast<float>(y) - startY;
            const float t = (dx * alongX + dy * alongY) * inverseLength;
            // Beyond either end, the nearest point of the edge is that end.
            const float nearest = t < 0 ? 0 : (t > 1 ? 1 : t);
            dx -= alongX * nearest;
            dy -= alongY * nearest;
            const float distance = dx * dx + dy * dy;
            if (distance < squared[y * field.width + x]) squared[y * field.width + x] = distance;
        }
    }
}

} // namespace

GlyphField GlyphField::Of(std::span<const OutlineEdge> edges, int spread) {
    if (edges.empty()) return {};
    GlyphField field = BlankAround(edges, spread);

    ScanLine line;
    // Pixels that no edge comes near keep the whole spread as their distance, and so end as 0 or
    // 255.
    std::vector<float> squared(field.pixels.size(), static_cast<float>(spread * spread));
    for (const OutlineEdge& edge : edges) {
        if (!IsBuried(edge, edges, line)) Approach(edge, field, spread, squared.data());
    }

    constexpr float OnOutline = 127.5f;
    std::size_t pixel = 0;
    for (int y = 0; y < field.height; ++y) {
        line.MoveTo(edges, static_cast<float>(field.bottom + y) + 0.5f);
        for (int x = 0; x < field.width; ++x, ++pixel) {
            // Roots are taken here, once per pixel, as comparing squares was enough above. With a
            // spread of 7, a distance of 3.5 gives a depth of 0.5: 191 inside and 64 outside.
            const float depth = std::sqrt(squared[pixel]) / static_cast<float>(spread);
            const bool inside = line.IsInside(static_cast<float>(field.left + x) + 0.5f);
            field.pixels[pixel] = static_cast<std::uint8_t>(std::lround(OnOutline * (inside ? 1 + depth : 1 - depth)));
        }
    }
    return field;
}

} // namespace tendrio
