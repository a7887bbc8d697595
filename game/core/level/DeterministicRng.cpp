/*
 * Expands one seed into four state words and draws numbers from them. The other draws all go
 * through NextUInt, so adding, dropping or reordering a call changes everything generated after
 * it.
 */
#include "game/core/level/DeterministicRng.h"

#include "platform/base/Math.h"

namespace tendrio::game {
namespace {

constexpr std::uint32_t GoldenRatio = 0x9E3779B9;

} // namespace

DeterministicRng::DeterministicRng(std::int32_t seed) {
    auto state = static_cast<std::uint32_t>(seed);
    // Each call advances `state`, so the four words differ and their order matters.
    _x = Mix(state);
    _y = Mix(state);
    _z = Mix(state);
    _w = Mix(state);
    // Xorshift never leaves the all-zero state.
    if ((_x | _y | _z | _w) == 0) _x = GoldenRatio;
}

std::uint32_t DeterministicRng::Mix(std::uint32_t& state) {
    state += GoldenRatio;
    std::uint32_t hash = state;
    hash = (hash ^ (hash >> 16)) * 0x85EBCA6B;
    hash = (hash ^ (hash >> 13)) * 0xC2B2AE35;
    return hash ^ (hash >> 16);
}

std::uint32_t DeterministicRng::NextUInt() {
    const std::uint32_t t = _x ^ (_x << 11);
    _x = _y;
    _y = _z;
    _z = _w;
    _w = _w ^ (_w >> 19) ^ t ^ (t >> 8);
    return _w;
}

float DeterministicRng::Value() {
    // The upper 24 bits fit a float exactly, so the largest result stays below 1 instead of
    // rounding up to it.
    return static_cast<float>(NextUInt() >> 8) * 0x1p-24f;
}

float DeterministicRng::Range(float min, float max) {
    return (max - min) * Value() + min;
}

std::int32_t DeterministicRng::RangeInt(std::int32_t min, std::int32_t max) {
    if (min >= max) return min;
    const auto first = static_cast<std::uint32_t>(min);
    // Unsigned arithmetic keeps the count right for spans too wide for a signed int. From -2 to 3
    // it is 5, and a draw of 7 gives -2 + 2 = 0.
    const std::uint32_t count = static_cast<std::uint32_t>(max) - first;
    return static_cast<std::int32_t>(first + NextUInt() % count);
}

float DeterministicRng::Angle() {
    return Value() * TwoPi;
}

} // namespace tendrio::game
