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

/// Throws std::invalid_argument for a number that names no easing.
float Evaluate(EaseType type, float t);

} // namespace tendrio::EaseCalculator
