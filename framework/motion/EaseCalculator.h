#pragma once

/// The named easings of the motion steps. Each maps progress to eased progress, 0 to 0 and 1 to 1, and clamps nothing.
namespace tendrio::EaseCalculator {

// clang-format off
enum class EaseType {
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
};
// clang-format on

/// Back's overshoot, the wider one of BackInOut and the pull of BackIn and BackOut.
inline constexpr float ConstantA = 1.70158f;
inline constexpr float ConstantB = ConstantA * 1.525f;
inline constexpr float ConstantC = ConstantA + 1;
/// Elastic's angular steps: 2π/3 for In and Out, 2π/4.5 for InOut.
inline constexpr float ConstantD = 2.0943952f;
inline constexpr float ConstantE = 1.3962634f;
/// Bounce's steepness and span.
inline constexpr float ConstantF = 7.5625f;
inline constexpr float ConstantG = 2.75f;

/// Every EaseType has its easing. A number outside them, such as one cast from damaged data, is refused with
/// std::invalid_argument in the words that callers match: "EaseType {0} not implemented".
float Evaluate(EaseType type, float t);

// One function per easing, each the same as Evaluate with its type.
// clang-format off
float Linear(float t);
float SineIn(float t);    float SineOut(float t);    float SineInOut(float t);
float QuadIn(float t);    float QuadOut(float t);    float QuadInOut(float t);
float CubicIn(float t);   float CubicOut(float t);   float CubicInOut(float t);
float QuartIn(float t);   float QuartOut(float t);   float QuartInOut(float t);
float QuintIn(float t);   float QuintOut(float t);   float QuintInOut(float t);
float ExpoIn(float t);    float ExpoOut(float t);    float ExpoInOut(float t);
float CircIn(float t);    float CircOut(float t);    float CircInOut(float t);
float BackIn(float t);    float BackOut(float t);    float BackInOut(float t);
float ElasticIn(float t); float ElasticOut(float t); float ElasticInOut(float t);
float BounceIn(float t);  float BounceOut(float t);  float BounceInOut(float t);
// clang-format on

} // namespace tendrio::EaseCalculator
