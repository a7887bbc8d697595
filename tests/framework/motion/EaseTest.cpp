/*
 * Compares easing results with stored numbers. One table covers the easings by their enumeration
 * number, and the same test checks both ends of each curve, a few named functions and the refusal
 * of an unknown number. Two further tests cover curves built from keys and the strength of a
 * punch. Everything here is a plain function of time, so no scene, clock or frame is involved.
 */
#include <gtest/gtest.h>

#include "framework/motion/EaseCurve.h"
#include "framework/motion/MotionSequenceUtility.h"

namespace tendrio {
namespace {

TEST(Ease, EveryEasingPassesThroughItsKnownValues) {
    constexpr float Times[] = {0.1f, 0.3f, 0.5f, 0.7f, 0.95f};
    // In the order of the enumeration.
    constexpr float Expected[][std::size(Times)] = {
        {0.10000f, 0.30000f, 0.50000f, 0.70000f, 0.95000f},    // Linear
        {0.01231f, 0.10899f, 0.29289f, 0.54601f, 0.92154f},    // SineIn
        {0.15643f, 0.45399f, 0.70711f, 0.89101f, 0.99692f},    // SineOut
        {0.02447f, 0.20611f, 0.50000f, 0.79389f, 0.99384f},    // SineInOut
        {0.01000f, 0.09000f, 0.25000f, 0.49000f, 0.90250f},    // QuadIn
        {0.19000f, 0.51000f, 0.75000f, 0.91000f, 0.99750f},    // QuadOut
        {0.02000f, 0.18000f, 0.50000f, 0.82000f, 0.99500f},    // QuadInOut
        {0.00100f, 0.02700f, 0.12500f, 0.34300f, 0.85737f},    // CubicIn
        {0.27100f, 0.65700f, 0.87500f, 0.97300f, 0.99987f},    // CubicOut
        {0.00400f, 0.10800f, 0.50000f, 0.89200f, 0.99950f},    // CubicInOut
        {0.00010f, 0.00810f, 0.06250f, 0.24010f, 0.81451f},    // QuartIn
        {0.34390f, 0.75990f, 0.93750f, 0.99190f, 0.99999f},    // QuartOut
        {0.00080f, 0.06480f, 0.50000f, 0.93520f, 0.99995f},    // QuartInOut
        {0.00001f, 0.00243f, 0.03125f, 0.16807f, 0.77378f},    // QuintIn
        {0.40951f, 0.83193f, 0.96875f, 0.99757f, 1.00000f},    // QuintOut
        {0.00016f, 0.03888f, 0.50000f, 0.96112f, 0.99999f},    // QuintInOut
        {0.00195f, 0.00781f, 0.03125f, 0.12500f, 0.70711f},    // ExpoIn
        {0.50000f, 0.87500f, 0.96875f, 0.99219f, 0.99862f},    // ExpoOut
        {0.00195f, 0.03125f, 0.50000f, 0.96875f, 0.99902f},    // ExpoInOut
        {0.00501f, 0.04606f, 0.13397f, 0.28586f, 0.68775f},    // CircIn
        {0.43589f, 0.71414f, 0.86603f, 0.95394f, 0.99875f},    // CircOut
        {0.01010f, 0.10000f, 0.50000f, 0.90000f, 0.99749f},    // CircInOut
        {-0.01431f, -0.08020f, -0.08770f, 0.09287f, 0.78059f}, // BackIn
        {0.40883f, 0.90713f, 1.08770f, 1.08020f, 1.00392f},    // BackOut
        {-0.03752f, -0.07883f, 0.50000f, 1.07883f, 1.01118f},  // BackInOut
        {0.00195f, -0.00391f, -0.01563f, 0.12500f, 0.35355f},  // ElasticIn
        {1.25000f, 0.87500f, 1.01562f, 1.00391f, 0.99931f},    // ElasticOut
        {0.00034f, 0.02394f, 0.50000f, 0.97606f, 0.99902f},    // ElasticInOut
        {0.01188f, 0.06937f, 0.23438f, 0.31937f, 0.98109f},    // BounceIn
        {0.07563f, 0.68062f, 0.76562f, 0.93063f, 0.98453f},    // BounceOut
        {0.03000f, 0.04500f, 0.50000f, 0.95500f, 0.99406f},    // BounceInOut
    };
    // The row number is cast to the type, so an easing inserted into the enumeration needs its row
    // at the same position. The 31 rows stand for the numbers 0 to 30.
    for (int number = 0; number < std::ssize(Expected); ++number) {
        SCOPED_TRACE(number);
        const EaseCurve curve(static_cast<EaseCurveType>(number));
        // The ends get a check of their own because some formulas miss them: the power behind
        // ExpoIn, 2^(10(t - 1)), is still about 0.00098 at 0, far outside this tolerance.
        EXPECT_NEAR(curve.Evaluate(0), 0, 1e-6f);
        EXPECT_NEAR(curve.Evaluate(1), 1, 1e-6f);
        for (int index = 0; index < std::ssize(Times); ++index)
            EXPECT_NEAR(curve.Evaluate(Times[index]), Expected[number][index], 2e-5f) << Times[index];
    }
    // The default linear curve does not clamp, so time past 1 comes back unchanged.
    EXPECT_FLOAT_EQ(EaseCurve().Evaluate(1.2f), 1.2f);
    for (const auto [named, type] : {std::pair{&EaseCalculator::BackIn, EaseCurveType::BackIn},
                                     std::pair{&EaseCalculator::ElasticInOut, EaseCurveType::ElasticInOut},
                                     std::pair{&EaseCalculator::BounceOut, EaseCurveType::BounceOut}})
        EXPECT_EQ(named(0.3f), EaseCurve(type).Evaluate(0.3f));
    // The first number past the last easing is refused in the words that callers match.
    try {
        // The refusal must come even at time 0, where a shortcut for the ends could otherwise
        // answer first.
        EaseCalculator::Evaluate(static_cast<EaseCalculator::EaseType>(31), 0);
        ADD_FAILURE() << "an easing numbered 31";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "EaseType 31 not implemented");
    }
}

TEST(Ease, ACustomCurveFollowsItsKeysAndAnEmptyOneIsLinear) {
    // The keys arrive out of time order. Once sorted, the segment from (0, 0) with slope 0 to (1,
    // 1) with slope 2 is exactly t squared, hence 0.0625 at 0.25.
    const AnimationCurve keys({{.time = 1, .value = 1, .inTangent = 2}, {.time = 0, .value = 0}});
    const EaseCurve square(keys);
    EXPECT_EQ(square.Type(), EaseCurveType::Custom);
    EXPECT_FLOAT_EQ(square.Evaluate(0.25f), 0.0625f);
    // Past the last key its value holds; the slope of 2 is not carried on.
    EXPECT_EQ(square.Evaluate(3), 1);
    EXPECT_EQ(EaseCurve(AnimationCurve()).Evaluate(0.25f), 0.25f);
    // A named easing keeps its own shape when a curve is stored beside it.
    EXPECT_FLOAT_EQ(EaseCurve(EaseCurveType::QuadOut, keys).Evaluate(0.5f), 0.75f);
}

TEST(Ease, APunchSwingsFromRestToRest) {
    using MotionSequenceUtility::EvaluatePunchStrength;
    // Rest at the end is exact, which a floating-point sine of pi would not give.
    EXPECT_EQ(EvaluatePunchStrength(1, 0, 1), 0);
    EXPECT_FLOAT_EQ(EvaluatePunchStrength(1, 0, 0.5f), 1);
    // Without damping the strength follows sin(n * pi * t): for n = 2 at 0.75 that is sin(1.5 pi)
    // = -1.
    EXPECT_FLOAT_EQ(EvaluatePunchStrength(2, 0, 0.75f), -1);
    // The undamped swing would be 1 here; a damping of 4 lowers it to e^(-1/pi), about 0.7274.
    EXPECT_NEAR(EvaluatePunchStrength(2, 4, 0.25f), 0.727377f, 1e-5f);
}

} // namespace
} // namespace tendrio
