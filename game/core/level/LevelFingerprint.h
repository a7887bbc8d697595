#pragma once

#include <cstdint>

namespace tendrio::game {

struct RunProgress;

/// A 32-bit FNV-1a hash of where everything in the level stands, to a hundredth of a unit. Peers compare it as
/// cheap proof that they are on the same level.
std::int32_t FingerprintOf(const RunProgress& level);

} // namespace tendrio::game
