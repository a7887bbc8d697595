#include "platform/ui/layout/LayoutFitter.h"

#include <algorithm>
#include <cmath>

namespace tendrio {

void ContentSizeFitter::Fit(Axis axis) {
    if (_sides == (axis == Axis::Horizontal ? FitSides::Height : FitSides::Width)) return;
    Vector2 size = Rt().Size();
    Along(size, axis) = PreferredSize(Rt(), axis);
    Rt().SetSize(size);
}

AspectRatioFitter::AspectRatioFitter(AspectMode mode, float ratio) : _mode(mode) {
    SetAspectRatio(ratio);
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    if (ratio > 0 && std::isfinite(ratio)) _ratio = ratio;
}

void AspectRatioFitter::Fit(Axis) {
    if (_mode == AspectMode::FitInParent || _mode == AspectMode::EnvelopeParent) Rt().Stretch();
    const float height = FittedHeight(Rt().Size());
    Rt().SetSize({height * _ratio, height});
}

float AspectRatioFitter::FittedHeight(Vector2 size) const {
    switch (_mode) {
        case AspectMode::WidthControlsHeight: return size.x / _ratio;
        case AspectMode::HeightControlsWidth: return size.y;
        case AspectMode::FitInParent: return std::min(size.x / _ratio, size.y);
        case AspectMode::EnvelopeParent: return std::max(size.x / _ratio, size.y);
    }
    return size.y;
}

} // namespace tendrio
