#include "framework/motion/EaseCalculator.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/base/Math.h"

namespace tendrio::EaseCalculator {
namespace {

using Easing = float (*)(float);

constexpr float Overshoot = ConstantA;
constexpr float WideOvershoot = ConstantB;

float Identity(float t) {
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

float Bounces(float t) {
    constexpr float Steepness = ConstantF, Span = ConstantG;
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
    Identity,
    Sine,            Out<Sine>,            InOut<Sine>,
    Power<2>,        Out<Power<2>>,        InOut<Power<2>>,
    Power<3>,        Out<Power<3>>,        InOut<Power<3>>,
    Power<4>,        Out<Power<4>>,        InOut<Power<4>>,
    Power<5>,        Out<Power<5>>,        InOut<Power<5>>,
    Expo,            Out<Expo>,            InOut<Expo>,
    Circ,            Out<Circ>,            InOut<Circ>,
    Back<Overshoot>, Out<Back<Overshoot>>, InOut<Back<WideOvershoot>>,
    Elastic,         Out<Elastic>,         InOut<SlowElastic>,
    Out<Bounces>,    Bounces,              InOut<Out<Bounces>>,
};
// clang-format on
static_assert(std::size(Easings) == static_cast<std::size_t>(EaseType::BounceInOut) + 1);

} // namespace

float Evaluate(EaseType type, float t) {
    const int index = static_cast<int>(type);
    // Every easing is in the table; this is the error for a number outside it, in the words that callers expect.
    if (index < 0 || index >= std::ssize(Easings))
        throw std::invalid_argument(fmt::format("EaseType {0} not implemented", index));
    return Easings[index](t);
}

float Linear(float t) {
    return Easings[static_cast<int>(EaseType::Linear)](t);
}
float SineIn(float t) {
    return Easings[static_cast<int>(EaseType::SineIn)](t);
}
float SineOut(float t) {
    return Easings[static_cast<int>(EaseType::SineOut)](t);
}
float SineInOut(float t) {
    return Easings[static_cast<int>(EaseType::SineInOut)](t);
}
float QuadIn(float t) {
    return Easings[static_cast<int>(EaseType::QuadIn)](t);
}
float QuadOut(float t) {
    return Easings[static_cast<int>(EaseType::QuadOut)](t);
}
float QuadInOut(float t) {
    return Easings[static_cast<int>(EaseType::QuadInOut)](t);
}
float CubicIn(float t) {
    return Easings[static_cast<int>(EaseType::CubicIn)](t);
}
float CubicOut(float t) {
    return Easings[static_cast<int>(EaseType::CubicOut)](t);
}
float CubicInOut(float t) {
    return Easings[static_cast<int>(EaseType::CubicInOut)](t);
}
float QuartIn(float t) {
    return Easings[static_cast<int>(EaseType::QuartIn)](t);
}
float QuartOut(float t) {
    return Easings[static_cast<int>(EaseType::QuartOut)](t);
}
float QuartInOut(float t) {
    return Easings[static_cast<int>(EaseType::QuartInOut)](t);
}
float QuintIn(float t) {
    return Easings[static_cast<int>(EaseType::QuintIn)](t);
}
float QuintOut(float t) {
    return Easings[static_cast<int>(EaseType::QuintOut)](t);
}
float QuintInOut(float t) {
    return Easings[static_cast<int>(EaseType::QuintInOut)](t);
}
float ExpoIn(float t) {
    return Easings[static_cast<int>(EaseType::ExpoIn)](t);
}
float ExpoOut(float t) {
    return Easings[static_cast<int>(EaseType::ExpoOut)](t);
}
float ExpoInOut(float t) {
    return Easings[static_cast<int>(EaseType::ExpoInOut)](t);
}
float CircIn(float t) {
    return Easings[static_cast<int>(EaseType::CircIn)](t);
}
float CircOut(float t) {
    return Easings[static_cast<int>(EaseType::CircOut)](t);
}
float CircInOut(float t) {
    return Easings[static_cast<int>(EaseType::CircInOut)](t);
}
float BackIn(float t) {
    return Easings[static_cast<int>(EaseType::BackIn)](t);
}
float BackOut(float t) {
    return Easings[static_cast<int>(EaseType::BackOut)](t);
}
float BackInOut(float t) {
    return Easings[static_cast<int>(EaseType::BackInOut)](t);
}
float ElasticIn(float t) {
    return Easings[static_cast<int>(EaseType::ElasticIn)](t);
}
float ElasticOut(float t) {
    return Easings[static_cast<int>(EaseType::ElasticOut)](t);
}
float ElasticInOut(float t) {
    return Easings[static_cast<int>(EaseType::ElasticInOut)](t);
}
float BounceIn(float t) {
    return Easings[static_cast<int>(EaseType::BounceIn)](t);
}
float BounceOut(float t) {
    return Easings[static_cast<int>(EaseType::BounceOut)](t);
}
float BounceInOut(float t) {
    return Easings[static_cast<int>(EaseType::BounceInOut)](t);
}

} // namespace tendrio::EaseCalculator
