/*
 * Draws a line as quads between cross-sections, one at each point. A cross-section has four
 * corners, clear at the outside and coloured at the inside, so each segment is three bands: a
 * fade, the solid middle and another fade.
 */
#include "platform/graphics/LineRenderer.h"

#include <algorithm>
#include <array>

namespace tendrio {

// Gives the offset from a point to the line's side for a half width of 1. An end point has one
// neighbour, so its other direction is zero.
Vector2 LineRenderer::SidewaysAt(std::size_t index) const {
    const Vector2 point = _positions[index];
    const Vector2 in = index > 0 ? (point - _positions[index - 1]).Normalized() : Vector2{};
    const Vector2 out = index + 1 < _positions.size() ? (_positions[index + 1] - point).Normalized() : Vector2{};
    const Vector2 along = (in + out).Normalized();
    // A joint is mitred to keep the width, up to a limit that stops a sharp one growing a spike.
    constexpr float LongestMitre = 2;
    // At a right-angled joint the dot products are about 0.71, so the offset is 1.41 long. At an
    // end one of them is 0, and the larger is the one that counts.
    return Vector2{-along.y, along.x} / std::max({Dot(along, in), Dot(along, out), 1 / LongestMitre});
}

void LineRenderer::Draw(DrawList& list) const {
    if (_positions.size() < 2 || _width <= 0) return;

    // Each side fades over at least a pixel. A line thinner than that is drawn fainter instead.
    const float pixel = 1 / list.GetTransform().right.Magnitude();
    const float halfWidth = std::max(_width, pixel) / 2;
    const float solid = std::max(0.0f, halfWidth * (1 - _softness) - pixel / 2);
    const float outer = halfWidth + pixel / 2;
    const float strength = std::min(1.0f, _width / pixel);

    const auto crossSection = [&](std::size_t index) {
        const Vector2 point = _positions[index];
        const Vector2 side = SidewaysAt(index);
        // Colour advances evenly by point, not by length. The check for two points keeps the
        // divisor above 0.
        const float share = static_cast<float>(index) / static_cast<float>(_positions.size() - 1);
        const Color color = Lerp(_startColor, _endColor, share).Faded(strength);
        return std::array<Vertex, 4>{{{point - side * outer, {}, color.WithAlpha(0)},
                                      {point - side * solid, {}, color},
                                      {point + side * solid, {}, color},
                                      {point + side * outer, {}, color.WithAlpha(0)}}};
    };

    auto from = crossSection(0);
    for (std::size_t index = 1; index < _positions.size(); ++index) {
        const auto to = crossSection(index);
        for (std::size_t band = 0; band + 1 < from.size(); ++band) {
            list.AddPolygon({.blend = Blend()}, std::array{from[band], to[band], to[band + 1], from[band + 1]});
        }
        // Neighbouring segments share this cross-section, so no gap opens at a joint.
        from = to;
    }
}

} // namespace tendrio
