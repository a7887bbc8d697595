/*
 * Checks how a ledger entry's age is read from its id, and up to which stamp entries are forgotten
 * once there are too many.
 */
#include <gtest/gtest.h>

#include "protocol/LedgerEntries.h"

namespace tendrio::protocol {
namespace {

TEST(LedgerEntries, AnEntryIsAsOldAsItsIdSaysAndTheFormsBeforeStampsAreOlderThanAny) {
    EXPECT_EQ(StampOfLedgerEntry("6a1b2c3d-0badf00d"), 0x6a1b2c3d);
    for (const char* older : {"0123456789abcdef", "0f-12-3", "0f", "-0f", "0f-", "ffffffffffffffff-0a", "0x1f-0a"})
        EXPECT_EQ(StampOfLedgerEntry(older), 0) << older;
}

TEST(LedgerEntries, TheOldestTenthIsForgottenOnceThereAreMoreThanAreKept) {
    std::vector<std::int64_t> stamps(LedgerEntriesKept);
    // Wrapping at 2503 keeps each stamp at 2502 or less, so the 5000 pushed later is the newest
    // and brings the count to one more than are kept.
    for (std::size_t at = 0; at < stamps.size(); ++at) stamps[at] = static_cast<std::int64_t>(at * 7 % 2503);
    EXPECT_FALSE(LedgerEntriesForgottenUpTo(stamps));
    stamps.push_back(5000);
    const auto upTo = LedgerEntriesForgottenUpTo(stamps);
    ASSERT_TRUE(upTo);
    const auto kept = std::ranges::count_if(stamps, [&](std::int64_t stamp) { return stamp > *upTo; });
    EXPECT_EQ(kept, LedgerEntriesKept - LedgerEntriesKept / 10);
}

} // namespace
} // namespace tendrio::protocol
