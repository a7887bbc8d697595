/*
 * Checks the float and integer helpers at their limits, Atan2 and Sin against double-precision
 * results from the standard library, quaternion angles, and the messages of JsonReader. The error
 * allowed for Atan2 and Sin is measured in units of a float's last digit, so it grows and shrinks
 * with the exact result.
 */
#include <climits>

#include <gmock/gmock.h>

#include "platform/base/JsonReader.h"
#include "platform/base/Vector.h"

namespace tendrio {
namespace {

TEST(Math, ConversionsRoundToEvenAndNeverOverflow) {
    // A tie goes to the even neighbour: 2.5 down to 2, 3.5 up to 4.
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(3.5f), 4);
    // 2^31 is one more than INT_MAX; the rounding helpers clamp such values and turn NaN into 0,
    // while CheckedCast gives no value.
    EXPECT_EQ(RoundToInt(2147483648.0f), INT_MAX);
    EXPECT_EQ(FloorToInt(-INFINITY), INT_MIN);
    EXPECT_EQ(CeilToInt(NAN), 0);
    EXPECT_FALSE(CheckedCast<int>(std::int64_t{1} << 31));
    EXPECT_EQ(SaturatingAdd(INT_MAX - 1, 5), INT_MAX);
}

TEST(Math, Atan2IsWithinAFewUlpsInEveryOctant) {
    const auto expectClose = [](float y, float x) {
        const double exact = std::atan2(static_cast<double>(y), x);
        // The lower bound keeps the tolerance above zero where the exact angle is 0, as for y = 0
        // and x = 1.
        const double ulp = std::max(std::abs(exact), 1e-30) * 0x1p-23;
        EXPECT_NEAR(Atan2(y, x), exact, 3 * ulp) << y << ", " << x;
        // The sign needs a check of its own, because 0 and -0 compare equal.
        EXPECT_EQ(std::signbit(Atan2(y, x)), std::signbit(std::atan2(y, x))) << y << ", " << x;
    };
    const float cases[][2] = {{0, 1},           {0, -1},          {1, 0},           {-1, 0},           {0, 0},
                              {0, -0.0f},       {-0.0f, -1},      {1, 1},           {-1, 1},           {-1, -1},
                              {1, -1},          {2, 5},           {5, 2},           {-3, 0.001f},      {1e-30f, 1e30f},
                              {1e30f, -1e-30f}, {0.41421356f, 1}, {1, 0.41421356f}, {-0.41421356f, -1}};
    for (const auto& [y, x] : cases) expectClose(y, x);
    for (int step = 0; step < 100'000; ++step) {
        const double turn = TwoPi * step / 100'000.0;
        expectClose(static_cast<float>(300 * std::sin(turn)), static_cast<float>(300 * std::cos(turn)));
    }
}

TEST(Math, SinIsWithinAnUlpAtEverySizeOfAngle) {
    const auto expectClose = [](float radians) {
        const double exact = std::sin(static_cast<double>(radians));
        const float rounded = static_cast<float>(exact);
        // The distance from the rounded result to the next float up, which is the size of one last
        // digit there.
        const double ulp = std::nextafter(std::abs(rounded), INFINITY) - std::abs(rounded);
        EXPECT_LE(std::abs(Sin(radians) - exact), ulp) << radians;
    };
    // Small angles, the clock of a long run, a deep shaft, and past where the reduction hands over.
    for (const float from : {-10.0f, 0.0f, 3'000.0f, 250'000.0f, 3e6f, 4e10f}) {
        for (int step = 0; step < 50'000; ++step) expectClose(from + static_cast<float>(step) * 0.0371f);
    }
    // Next to whole half turns the sine is tiny, and only a careful reduction keeps its digits.
    for (int halfTurns = 1; halfTurns < 400'000; halfTurns += 7) {
        // Steps of 7 meet odd and even half turns in turn, so the sine is tried both falling and
        // rising through zero.
        const float nearest = static_cast<float>(halfTurns * std::numbers::pi);
        for (const float near : {std::nextafter(nearest, 0.0f), nearest, std::nextafter(nearest, INFINITY)}) {
            expectClose(near);
        }
    }
    EXPECT_EQ(Sin(-0.0f), 0.0f);
    EXPECT_TRUE(std::isnan(Sin(INFINITY)));
    EXPECT_TRUE(std::isnan(Sin(NAN)));
}

TEST(Quaternion, KeepsItsAnglesAndTakesTheShorterArc) {
    EXPECT_LT(Distance(Quaternion::Euler({20, 200, 310}).EulerAngles(), {20, 200, 310}), 0.01f);
    EXPECT_LT(Distance(Quaternion::AroundZ(90) * Vector3{1, 0}, Vector3{0, 1}), 1e-5f);
    // From 350 to 30 the short way is 40 degrees through 0, so halfway is 10; the long way would
    // give 190.
    EXPECT_NEAR(SlerpUnclamped(Quaternion::AroundZ(350), Quaternion::AroundZ(30), 0.5f).EulerAngles().z, 10, 0.01f);
}

TEST(JsonReader, NamesTheFileAndTheField) {
    const auto read = [](const char* text) {
        // A second lambda puts the parsing off until ThrowsMessage calls it, so that even a syntax
        // error is thrown inside the matcher.
        return [text] {
            JsonReader hero = JsonReader::FromText(text, "a.json").Require("hero");
            int lives = 3;
            hero.Read("lives", lives);
            hero.RefuseUnknownFields();
        };
    };
    const std::pair<const char*, const char*> cases[] = {
        {R"({"hero": {"lives": 1.5}})", "a.json: hero.lives: expected a whole number"},
        {R"({"hero": {"life": 1}})", "a.json: hero.life: unknown field"},
        {R"({})", "a.json: hero: this field is missing"},
        {R"({"hero")", "a.json: parse error at line 1"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_THAT(read(text), testing::ThrowsMessage<ContentError>(testing::StartsWith(message)));
    }
}

} // namespace
} // namespace tendrio
