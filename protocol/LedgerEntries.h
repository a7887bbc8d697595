#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

/// What the player's balances took in from each entry of a device's ledger, as the game and the server both keep it:
/// for the newest entries alone, by the second at which each was made, which its ID begins with in hex before a '-'.
namespace tendrio::protocol {

inline constexpr std::size_t LedgerEntriesKept = 2500;
/// The latest second that an entry's ID names: its stamp has at most 15 hex digits.
inline constexpr std::int64_t LatestLedgerStamp = (std::int64_t{1} << 60) - 1;

/// The second at which the entry was made; 0 for IDs of the forms before stamps, which are older than any.
std::int64_t StampOfLedgerEntry(std::string_view id);

/// Once there are more entries than are kept, the stamp up to which the oldest tenth of them is forgotten, so that
/// this is seldom worked out; none while there are not.
std::optional<std::int64_t> LedgerEntriesForgottenUpTo(std::vector<std::int64_t> stamps);

} // namespace tendrio::protocol
