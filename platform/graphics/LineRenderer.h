#pragma once

#include <span>
#include <vector>

#include "platform/graphics/Renderer.h"

namespace tendrio {

/// A smooth-edged line through points in its object's local space, shaded from its start colour to its end colour.
class LineRenderer : public Renderer {
public:
    std::span<const Vector2> Positions() const { return _positions; }
    void SetPositions(std::span<const Vector2> positions) { _positions.assign(positions.begin(), positions.end()); }
    /// A straight line.
    void SetPositions(Vector2 start, Vector2 end) { _positions.assign({start, end}); }

    /// The width in local units.
    float WidthMultiplier() const { return _width; }
    void SetWidthMultiplier(float width) { _width = width; }

    /// The share of the width, 0 to 1, over which the line fades out to its sides: 1 for a halo.
    float Softness() const { return _softness; }
    void SetSoftness(float softness) { _softness = Clamp01(softness); }

    Color StartColor() const { return _startColor; }
    Color EndColor() const { return _endColor; }
    void SetColors(Color start, Color end) {
        _startColor = start;
        _endColor = end;
    }
    void SetColor(Color color) { SetColors(color, color); }

protected:
    void Draw(DrawList& list) const override;

private:
    Vector2 SidewaysAt(std::size_t index) const;

    std::vector<Vector2> _positions;
    float _width = 1;
    float _softness = 0;
    Color _startColor;
    Color _endColor;
};

} // namespace tendrio
