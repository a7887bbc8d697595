/*
 * Draws all numbers from one generator, made on first use and seeded by the system's random device
 * until Seed sets it.
 */
#include "platform/base/Random.h"

#include <random>

#include "platform/base/Math.h"

namespace tendrio::Random {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

} // namespace

float Value() {
    // Whole steps up to 2^24 are exact in a float, so both 0 and 1 can come up.
    constexpr int Steps = 1 << 24;
    return static_cast<float>(Range(0, Steps + 1)) / Steps;
}

float Range(float min, float max) {
    return LerpUnclamped(min, max, Value());
}

int Range(int min, int maxExclusive) {
    return maxExclusive <= min ? min : std::uniform_int_distribution(min, maxExclusive - 1)(Generator());
}

void Seed(std::uint64_t seed) {
    Generator().seed(seed);
}

} // namespace tendrio::Random
