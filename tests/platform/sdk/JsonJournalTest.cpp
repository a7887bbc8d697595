/*
 * Checks that a journal of JSON lines stays within its size, and goes on after damaged content and
 * failed writes.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/Files.h"
#include "platform/sdk/JsonJournal.h"
#include "tests/main/ExpectedLog.h"

namespace tendrio {
namespace {

TEST(JsonJournal, KeepsTheNewestEntriesWithinItsBoundAcrossLaunches) {
    const TemporaryFolder folder;
    const auto file = folder.Path() / "reports/a.jsonl";
    // Each round builds a new journal on the same file, as a new launch would. The first also has
    // to create the missing folder.
    for (int number = 0; number < 100; ++number) JsonJournal(file, 300).Append({{"number", number}});

    EXPECT_LE(std::filesystem::file_size(file), 300u);
    const auto entries = JsonJournal::Read(file);
    ASSERT_LT(entries.size(), 20u);
    // The numbers left must be the last ones without a gap: if 15 entries remain, the first is 85.
    EXPECT_EQ(entries.front()["number"], 100 - entries.size());
    EXPECT_EQ(entries.back()["number"], 99);
}

TEST(JsonJournal, GoesOnAfterACutLineAndBadText) {
    const TemporaryFolder folder;
    const auto file = folder.Path() / "a.jsonl";
    WriteFileAtomically(file, "{\"cut\":");
    // The new entry must not join the unfinished line, its bad byte must not make the writing
    // throw, and its line break must stay escaped within one line.
    JsonJournal(file).Append({{"text", "\xff\n"}});
    EXPECT_EQ(JsonJournal::Read(file).size(), 1u);

    // A path below a regular file can never be opened. Two failed appends to one journal log a
    // single message.
    JsonJournal blocked(file / "below-a-file");
    blocked.Append({{"a", 1}});
    blocked.Append({{"a", 2}});
    EXPECT_EQ(LogCount("Cannot write"), 1);
}

} // namespace
} // namespace tendrio
