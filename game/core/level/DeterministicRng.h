#pragma once

#include <cstdint>

namespace tendrio::game {

/// A seeded xorshift128 stream that gives the same draws on every device. Levels and bots are made from it.
/// Take one draw a statement: the order in which arguments and operands are evaluated is unspecified.
class DeterministicRng {
public:
    explicit DeterministicRng(std::int32_t seed = 0);

    /// Advances `state` by the golden ratio and returns its murmur3 finaliser.
    static std::uint32_t Mix(std::uint32_t& state);

    std::uint32_t NextUInt();
    /// In [0, 1).
    float Value();
    /// Always takes one draw, even when the bounds are equal or reversed.
    float Range(float min, float max);
    /// In [min, max). An empty interval gives `min` and takes no draw.
    std::int32_t RangeInt(std::int32_t min, std::int32_t max);
    /// In [0, 2 pi).
    float Angle();

private:
    std::uint32_t _x;
    std::uint32_t _y;
    std::uint32_t _z;
    std::uint32_t _w;
};

} // namespace tendrio::game
