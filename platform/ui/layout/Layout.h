#pragma once

#include "platform/base/Vector.h"

/// The layout pass. Each root canvas runs it at the end of every frame, so nothing has to be marked as changed. It sees
/// active elements only, and settles all widths before any height, since wrapped text is taller when narrower.
namespace tendrio {

class RectTransform;

enum class Axis { Horizontal, Vertical };

constexpr float& Along(Vector2& vector, Axis axis) {
    return axis == Axis::Horizontal ? vector.x : vector.y;
}
constexpr float Along(const Vector2& vector, Axis axis) {
    return axis == Axis::Horizontal ? vector.x : vector.y;
}

/// What the element's layout element asks for, else its layout group, else its graphic.
float PreferredSize(const RectTransform& element, Axis axis);

/// Runs the pass on `root` and all below it now, for a caller that must read the result within the frame.
void RebuildLayout(RectTransform& root);

} // namespace tendrio
