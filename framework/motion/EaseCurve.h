#pragma once

#include "framework/motion/EaseCalculator.h"
#include "platform/animation/AnimationCurve.h"

namespace tendrio {

using EaseCurveType = EaseCalculator::EaseType;

/// A step's easing: a named one, or a custom curve. Without either it is linear.
class EaseCurve {
public:
    EaseCurve(EaseCurveType type = EaseCurveType::Linear) : _type(type) {}
    EaseCurve(AnimationCurve custom) : _custom(std::move(custom)) {}

    float Evaluate(float t) const {
        return _custom.IsEmpty() ? EaseCalculator::Evaluate(_type, t) : _custom.Evaluate(t);
    }

private:
    EaseCurveType _type = EaseCurveType::Linear;
    AnimationCurve _custom;
};

} // namespace tendrio
