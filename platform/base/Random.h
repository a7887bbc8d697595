#pragma once

#include <cstdint>

/// The shared random source, for all that need not repeat: seeds, effects, picks. Not for secrets, and never for the
/// simulation, which has seeded streams. For the main thread only.
namespace tendrio::Random {

/// In [0, 1].
float Value();
/// Includes both ends.
float Range(float min, float max);
/// Excludes `maxExclusive`; an empty range gives `min`.
int Range(int min, int maxExclusive);

/// Makes the draws that follow repeatable. It outlasts a restart of the engine.
void Seed(std::uint64_t seed);

} // namespace tendrio::Random
