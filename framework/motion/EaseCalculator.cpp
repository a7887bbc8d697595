#include "framework/motion/EaseCalculator.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/base/Math.h"

namespace tendrio::EaseCalculator {
namespace {

using Easing = float (*)(float);

constexpr float Overshoot = 1.70158f;
constexpr float WideOvershoot = Overshoot * 1.525f;

float Linear(float t) {
    return t;
}

float Sine(float t) {
    return 1 - std::cos(Pi * t / 2);
}

template <int Exponent>
float Power(float t) {
    return std::pow(t, static_cast<float>(Exponent));
}

float Expo(float t) {
    return t == 0 ? 0 : std::exp2(10 * t - 10);
}

float Circ(float t) {
    return 1 - std::sqrt(1 - t * t);
}

template <const float& Amount>
float Back(float t) {
    return t * t * ((Amount + 1) * t - Amount);
}

/// The period is in tenths of the motion.
float Spring(float t, float period) {
    if (t == 0) return 0;
    const float beforeEnd = 10 * t - 10;
    return std::exp2(beforeEnd) * std::cos(beforeEnd * TwoPi / period);
}

float Elastic(float t) {
    return Spring(t, 3);
}

float SlowElastic(float t) {
    return Spring(t, 4.5f);
}

float BounceOut(float t) {
    constexpr float Steepness = 7.5625f, Span = 2.75f;
    const auto arc = [t](float middle, float lowest) {
        return Steepness * (t - middle / Span) * (t - middle / Span) + lowest;
    };
    if (t < 1 / Span) return arc(0, 0);
    if (t < 2 / Span) return arc(1.5f, 0.75f);
    if (t < 2.5f / Span) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

/// Turned about the middle, an ease-in is an ease-out and the other way round.
template <Easing In>
float Out(float t) {
    return 1 - In(1 - t);
}

template <Easing In>
float InOut(float t) {
    return t < 0.5f ? In(2 * t) / 2 : 1 - In(2 - 2 * t) / 2;
}

// clang-format off
constexpr Easing Easings[] = {
    Linear,
    Sine,            Out<Sine>,            InOut<Sine>,
    Power<2>,        Out<Power<2>>,        InOut<Power<2>>,
    Power<3>,        Out<Power<3>>,        InOut<Power<3>>,
    Power<4>,        Out<Power<4>>,        InOut<Power<4>>,
    Power<5>,        Out<Power<5>>,        InOut<Power<5>>,
    Expo,            Out<Expo>,            InOut<Expo>,
    Circ,            Out<Circ>,            InOut<Circ>,
    Back<Overshoot>, Out<Back<Overshoot>>, InOut<Back<WideOvershoot>>,
    Elastic,         Out<Elastic>,         InOut<SlowElastic>,
    Out<BounceOut>,  BounceOut,            InOut<Out<BounceOut>>,
};
// clang-format on
static_assert(std::size(Easings) == static_cast<std::size_t>(EaseType::BounceInOut) + 1);

} // namespace

float Evaluate(EaseType type, float t) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= std::ssize(Easings))
        throw std::invalid_argument(fmt::format("Unknown EaseType {0}", index));
    return Easings[index](t);
}

} // namespace tendrio::EaseCalculator
