#pragma once

#include <cstdint>
#include <vector>

/// The shared random source, for all that need not repeat: seeds, effects, picks. Not for secrets, and never for the
/// simulation, which has seeded streams. For the main thread only.
namespace tendrio::Random {

/// In [0, 1].
float Value();
/// Includes both ends.
float Range(float min, float max);
/// Excludes `maxExclusive`; an empty range gives `min`.
int Range(int min, int maxExclusive);

/// One of `items`, which must not be empty.
template <class T>
T Pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Range(0, static_cast<int>(items.size())))];
}

/// Makes the draws that follow repeatable. It outlasts a restart of the engine.
void Seed(std::uint64_t seed);

} // namespace tendrio::Random
