#pragma once

#include <cstdint>

#include "platform/base/Math.h"

/// Counts of items come from documents and saves, so every sum, difference and product of them saturates.
namespace tendrio::app {

inline constexpr std::int64_t MaxAmount = std::numeric_limits<std::int64_t>::max();
inline constexpr std::int64_t MinAmount = std::numeric_limits<std::int64_t>::min();

constexpr std::int64_t SaturatingSubtract(std::int64_t a, std::int64_t b) {
    std::int64_t difference{};
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? MaxAmount : MinAmount;
}

constexpr std::int64_t SaturatingMultiply(std::int64_t a, std::int64_t b) {
    std::int64_t product{};
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) == (b < 0) ? MaxAmount : MinAmount;
}

} // namespace tendrio::app
