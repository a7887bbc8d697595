#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/ghosts/GhostRun.h"

/// The text in which a run travels between players: Base64 of a little-endian record.
///
///     header   u8 version, i32 seed, u8 mode, i32 score, u8 sample rate, i16 pickups per set,
///              i16 shield milliseconds, u8 difficulty (from version 2), u16 sample count
///     sample   u8 time step in 1/100 s, i16 x, i16 y step, i16 score step, u8 flags,
///              and when attached: i32 anchor id, i16 anchor x, i16 anchor y less the sample's y
///
/// Steps are taken from the decoded values before them, so one that is too large is made up for by the next.
namespace tendrio::game::GhostRunCodec {

inline constexpr std::uint8_t Version = 2;
inline constexpr std::uint8_t MinVersion = 1;

/// Writes the first GhostRun::MaxSamples samples. Absent for a run without any.
std::optional<std::string> Encode(const GhostRun& run);

/// Safe on any text. The owner is not part of the record and stays empty.
std::optional<GhostRun> TryDecode(std::string_view text);

} // namespace tendrio::game::GhostRunCodec
