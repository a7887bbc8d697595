/*
 * Reads the second out of an entry's ID and, from many such seconds, picks the one up to which old
 * entries are dropped.
 */
#include "protocol/LedgerEntries.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "platform/base/Strings.h"

namespace tendrio::protocol {

std::int64_t StampOfLedgerEntry(std::string_view id) {
    // Fifteen hex digits fill 60 bits, so `stoll` cannot overflow; "65a-1f" gives 0x65a, which is
    // 1626.
    constexpr std::size_t MostDigits = 15;
    static_assert(LatestLedgerStamp == (std::int64_t{1} << (4 * MostDigits)) - 1);
    const auto parts = Split(id, '-');
    const auto isHex = [](std::string_view part) {
        return !part.empty() && std::ranges::all_of(part, [](unsigned char c) { return std::isxdigit(c); });
    };
    if (parts.size() != 2 || parts[0].size() > MostDigits || !isHex(parts[0]) || !isHex(parts[1])) return 0;
    return std::stoll(std::string(parts[0]), nullptr, 16);
}

std::optional<std::int64_t> LedgerEntriesForgottenUpTo(std::vector<std::int64_t> stamps) {
    // 2500 less a tenth is 2250: of 2501 stamps, the one at index 2250 from the newest is
    // returned, and at least 251 go.
    constexpr std::size_t Kept = LedgerEntriesKept - LedgerEntriesKept / 10;
    if (stamps.size() <= LedgerEntriesKept) return std::nullopt;
    // The newest of those that are not kept: it and all before it go.
    const auto firstGone = stamps.begin() + Kept;
    std::ranges::nth_element(stamps, firstGone, std::greater{});
    return *firstGone;
}

} // namespace tendrio::protocol
