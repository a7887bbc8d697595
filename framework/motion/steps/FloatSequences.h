/*
 * Ties a component's getter and setter to a timed step at compile time, so that driving another
 * number takes only an alias; a separate step passes its progress to an event instead.
 */
#pragma once

#include "framework/motion/steps/ValueSequences.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/controls/Slider.h"

/// The timed steps that drive one number.
namespace tendrio {

template <class TComponent, auto Getter, auto Setter>
class FloatSequence final : public TimeLerpMotionSequence<TComponent, float> {
public:
    float From = 0, To = 1;

private:
    // Both ends are fixed numbers; the value that the target was found with plays no part.
    ValueRange<float> CalculateRange() const override { return {From, To}; }
    float GetValue(const TComponent& target) const override { return (target.*Getter)(); }
    void SetValue(TComponent& target, float value) const override { (target.*Setter)(value); }
};

using FadeCanvasSequence = FloatSequence<CanvasGroup, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha>;
using FillImageSequence = FloatSequence<Image, &Image::FillAmount, &Image::SetFillAmount>;
using ProgressSliderSequence = FloatSequence<Slider, &Slider::Value, &Slider::SetValue>;

/// Hands the eased progress to whoever listens.
class LerpEventSequence final : public TimeMotionSequence {
public:
    tendrio::Event<float> Event;

    // The step overrides no state, so preparing the player raises nothing. With a linear curve, a
    // quarter into a backward play raises 0.75.
    void ApplyTime(float time) override { Event.Raise(time); }
};

} // namespace tendrio
