#pragma once

#include <type_traits>

#include "platform/base/Color.h"
#include "platform/base/Random.h"
#include "platform/base/Vector.h"

namespace tendrio {

/// Two ends, in no enforced order. An int range interpolates and clamps as floats.
template <class T>
struct ValueRange {
    T Min{}, Max{};

    ValueRange() = default;
    explicit ValueRange(T value) : Min(value), Max(value) {}
    ValueRange(T min, T max) : Min(min), Max(max) {}

    auto Lerp(float t) const { return LerpUnclamped(Clamp01(t)); }
    auto LerpUnclamped(float t) const { return tendrio::LerpUnclamped(Min, Max, t); }
    float InverseLerp(float value) const { return tendrio::InverseLerp(Min, Max, value); }
    float Clamp(float value) const { return tendrio::Clamp<float>(value, Min, Max); }

    /// Includes both ends.
    T Random() const {
        if constexpr (std::is_integral_v<T>) {
            return tendrio::Random::Range(Min, SaturatingAdd(Max, 1));
        } else {
            return tendrio::Random::Range(Min, Max);
        }
    }
};

} // namespace tendrio
