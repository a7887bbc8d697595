#pragma once

#include "framework/motion/EaseCalculator.h"
#include "platform/animation/AnimationCurve.h"

namespace tendrio {

/// The named easings under their own numbers, and a drawn curve.
// clang-format off
enum class EaseCurveType {
    Linear,
    SineIn, SineOut, SineInOut,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    QuartIn, QuartOut, QuartInOut,
    QuintIn, QuintOut, QuintInOut,
    ExpoIn, ExpoOut, ExpoInOut,
    CircIn, CircOut, CircInOut,
    BackIn, BackOut, BackInOut,
    ElasticIn, ElasticOut, ElasticInOut,
    BounceIn, BounceOut, BounceInOut,
    Custom = 100,
};
// clang-format on

/// A step's easing: a named one, or a drawn curve. A curve is followed only under `Custom`, where a missing one is
/// linear.
class EaseCurve {
public:
    EaseCurve(EaseCurveType type = EaseCurveType::Linear) : _type(type) {}
    EaseCurve(EaseCurveType type, AnimationCurve curve) : _type(type), _curve(std::move(curve)) {}
    EaseCurve(AnimationCurve curve) : EaseCurve(EaseCurveType::Custom, std::move(curve)) {}

    EaseCurveType Type() const { return _type; }

    float Evaluate(float t) const {
        if (_type != EaseCurveType::Custom)
            return EaseCalculator::Evaluate(static_cast<EaseCalculator::EaseType>(_type), t);
        return _curve.IsEmpty() ? t : _curve.Evaluate(t);
    }

private:
    EaseCurveType _type = EaseCurveType::Linear;
    AnimationCurve _curve;
};

} // namespace tendrio
