#pragma once

#include "platform/ui/UiComponent.h"
#include "platform/ui/layout/Layout.h"

namespace tendrio {

/// Sizes its own element in the layout pass. An element has one at most.
class LayoutFitter : public UiPart<LayoutFitter, &RectTransform::Parts::fitter> {
public:
    virtual void Fit(Axis axis) = 0;
};

enum class FitSides { Width, Height, Both };

/// Gives the element the size that its text or its layout group prefers.
class ContentSizeFitter final : public LayoutFitter {
public:
    explicit ContentSizeFitter(FitSides sides = FitSides::Both) : _sides(sides) {}

    void Fit(Axis axis) override;

private:
    FitSides _sides;
};

enum class AspectMode { WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

/// Keeps the element's width at `AspectRatio` times its height.
class AspectRatioFitter final : public LayoutFitter {
public:
    explicit AspectRatioFitter(AspectMode mode = AspectMode::FitInParent, float ratio = 1);

    float AspectRatio() const { return _ratio; }
    /// A ratio that is not a positive, finite number is ignored.
    void SetAspectRatio(float ratio);

    void Fit(Axis axis) override;

private:
    float FittedHeight(Vector2 size) const;

    AspectMode _mode;
    float _ratio = 1;
};

} // namespace tendrio
