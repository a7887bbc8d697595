#include <chrono>
#include <limits>
#include <map>
#include <set>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/core/services/AccountLedger.h"
#include "platform/base/Strings.h"
#include "tests/fixtures/ledger/LedgerTexts.h"

namespace tendrio::game {
namespace {

using Amounts = std::array<std::int64_t, 2>;

TEST(AccountLedger, ReadsBackWhatItWrote) {
    AccountLedger ledger;
    ledger.GiveTo("u1");
    ledger.Give("0a", Currency::Star, 12);
    ledger.Hold("0b", Currency::Gem, 5);
    EXPECT_EQ(ledger.Text(), "ledger u1 given 0a 12 0 sent 0 0 held 0b 0 5 sent 0 0");
    EXPECT_EQ(AccountLedger::Parse(ledger.Text()).Text(), ledger.Text());
    ledger.Find("0b")->sent = {0, 5};
    ledger.Find("0a")->moved = true;
    ledger.entries.push_back({.id = "0c", .amounts = {3, 0}, .older = true});
    EXPECT_EQ(ledger.Text(), "ledger u1 given 0a 12 0 moved 0 0 held 0b 0 5 sent 0 5 given 0c 3 0");
    EXPECT_EQ(AccountLedger::Parse(ledger.Text()).entries, ledger.entries);
    EXPECT_EQ(ledger.OlderText(), "ledger u1 given 0a 12 0 held 0b 0 5 given 0c 3 0");
    EXPECT_EQ(AccountLedger::Parse("ledger -").Text(), "ledger -");
}

TEST(AccountLedger, TakesNoTextThatIsNotALedger) {
    const char* texts[] = {"", "abc", "0f 0 0 0 0", "0f - 1 2 3", "0f - 1 2 3 -4", "zz - 1 2 3 4", "0f u/1 1 2 3 4",
                           "0f - 1 2 3 4 x/1", "0f - 1 2 3 4 ab 5", "ledger", "ledger u/1", "ledger - given 0a 1",
                           "ledger - lent 0a 1 2", "ledger - given x/1 1 2", "ledger - given 0a 1 -2",
                           "ledger - given 0a 1 2 held 0a 3 4", "ledger - given 0a 1 2 sent 1",
                           "ledger - given 0a 1 2 sent -1 0", "ledger - sent 1 2",
                           "ledger - given 0a 1 2 sent 1 2 sent 1 2",
                           // Beyond what a document's number carries exactly, on either side.
                           "ledger - given 0a 9007199254740993 0", "ledger - held 0a 0 -9223372036854775808",
                           "0f u1 9223372036854775807 0 0 0 -"};
    for (const char* text : texts) {
        const AccountLedger ledger = AccountLedger::Parse(text);
        EXPECT_TRUE(ledger.entries.empty() && ledger.account.empty()) << text;
    }
}

/// A device that was last run by an older build keeps what it owes.
TEST(AccountLedger, ReadsTheFormsBeforeTheListAsEntries) {
    const AccountLedger entries = AccountLedger::Parse("0f u1 12 3 5 1 0e");
    EXPECT_EQ(entries.Text(), "ledger u1 given 0f 12 3 held 0e 5 1");
    EXPECT_EQ(AccountLedger::Parse("0f u1 12 3 0 0 -").Text(), "ledger u1 given 0f 12 3");

    const AccountLedger oldest = AccountLedger::Parse("0f u1 12 3 5 1");
    ASSERT_EQ(oldest.entries.size(), 2u);
    EXPECT_EQ(oldest.entries[1].id, AccountLedger::Parse("0f u1 12 3 5 1").entries[1].id);
    EXPECT_NE(oldest.entries[1].id, AccountLedger::Parse("0f u1 13 3 5 1").entries[1].id);
    const auto named = AccountLedger::NamedAfterGiven(oldest.entries[1].id);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->id, "0f");
    EXPECT_EQ(named->given, (Amounts{12, 3}));
    EXPECT_FALSE(AccountLedger::NamedAfterGiven("0e"));
    EXPECT_EQ(AccountLedger::Parse(oldest.Text()).Text(), oldest.Text());
}

TEST(AccountLedger, ASpendTakesFromWhatIsHeldThisStretchFirstButNeverBelowNothing) {
    AccountLedger ledger;
    ledger.Hold("0a", Currency::Star, 300);
    ledger.Give("0c", Currency::Star, 50);
    ledger.Hold("0b", Currency::Star, 600);
    ledger.Hold("0a", Currency::Star, -500);
    EXPECT_EQ(ledger.Find("0a")->amounts[0], 0);
    EXPECT_EQ(ledger.Find("0b")->amounts[0], 400);
    ledger.Hold("0b", Currency::Star, -900);
    EXPECT_EQ(ledger.Held(), (Amounts{0, 0}));
    EXPECT_EQ(ledger.Find("0c")->amounts[0], 50);
}

TEST(AccountLedger, AHugeSpendTakesWhatIsHeldAndNoMore) {
    AccountLedger ledger;
    ledger.Hold("0a", Currency::Star, 30);
    ledger.Hold("0a", Currency::Star, std::numeric_limits<std::int64_t>::min());
    ledger.Hold("0b", Currency::Gem, std::numeric_limits<std::int64_t>::max());
    ledger.Hold("0b", Currency::Gem, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ledger.OlderText(), fmt::format("ledger - held 0a 0 0 held 0b 0 {}", AccountLedger::MostOfAnAmount));
    EXPECT_EQ(AccountLedger::Parse(ledger.Text()).Text(), ledger.Text());
}

/// Without the account, a spend from what it was last seen to have takes first from what this device holds for it
/// and the account has not taken in; the entry of this stretch owes it the rest.
TEST(AccountLedger, ASpendWithoutTheAccountTakesFromWhatIsHeldFirst) {
    struct Case {
        const char* ledger;
        std::int64_t spent;
        std::int64_t fromHeld;
        const char* after;
    };
    const Case cases[] = {
        {"ledger u1 held 0e 30 0", 20, 20, "ledger u1 held 0e 10 0"},
        {"ledger u1 held 0a 30 0", 20, 20, "ledger u1 held 0a 10 0"},
        {"ledger u1 held 0a 30 0", 50, 30, "ledger u1 held 0a 0 0 held 0e -20 0"},
        // What the account has taken in of an entry that the device has not forgotten yet is the account's already.
        {"ledger u1 held 0d 30 0", 20, 0, "ledger u1 held 0d 30 0 held 0e -20 0"},
        {"ledger u1 held 0d 40 0", 20, 10, "ledger u1 held 0d 30 0 held 0e -10 0"},
        {"ledger u1 given 0b 9 0 held 0e -5 0", 7, 0, "ledger u1 given 0b 9 0 held 0e -12 0"},
        {"ledger u1 held 0a 30 0 held 0e 5 0", 20, 20, "ledger u1 held 0a 15 0 held 0e 0 0"},
    };
    const AccountSeen seen = AccountSeen::Parse("seen u1 100 0 0d 30 0 0b 9 0");
    for (const auto& [text, spent, fromHeld, after] : cases) {
        AccountLedger ledger = AccountLedger::Parse(text);
        EXPECT_EQ(ledger.Spend("0e", Currency::Star, spent, seen), fromHeld) << text;
        EXPECT_EQ(ledger.OlderText(), after) << text;
    }
}

TEST(AccountLedger, AnotherAccountBeginsAnewWithWhatIsHeld) {
    AccountLedger ledger;
    ledger.GiveTo("u1");
    ledger.Give("0a", Currency::Star, 40);
    ledger.Hold("0b", Currency::Star, 9);
    ledger.GiveTo("u2");
    EXPECT_EQ(ledger.OlderText(), "ledger u2 held 0b 9 0");
}

/// While the file could not be read, this run began from an older copy; what either run owes is kept, each entry at
/// the larger amounts, and an entry that this run saw taken and forgot stays forgotten.
TEST(AccountLedger, MergesEntryByEntryWithTheLargerAmounts) {
    struct Case {
        const char *newest, *mine, *before, *merged;
    };
    const Case cases[] = {
        {"ledger u1 given 0a 14 0", "ledger u1 given 0a 2 0 given 0b 2 0", "ledger u1 given 0a 2 0",
         "ledger u1 given 0a 14 0 given 0b 2 0"},
        {"ledger u1 given 0a 3 1 held 0c 5 0", "ledger u1 given 0a 4 0", "ledger u1 given 0a 4 0",
         "ledger u1 given 0a 4 1 held 0c 5 0"},
        {"ledger u1 held 0c 5 0 held 0d 1 0", "ledger u1", "ledger u1 held 0c 5 0", "ledger u1 held 0d 1 0"},
        {"ledger u1 given 0a 9 0 held 0c 5 0", "ledger u2 given 0b 1 0", "", "ledger u2 given 0b 1 0 held 0c 5 0"},
        {"", "ledger u1 given 0a 1 0", "", "ledger u1 given 0a 1 0"},
        {"ledger u1 given 0a 9 0", "ledger - held 0c 1 0", "", "ledger u1 held 0c 1 0 given 0a 9 0"},
        {"0a u1 14 0 0 0 -", "ledger u1 given 0a 2 0 given 0b 2 0", "0a u1 2 0 0 0 -",
         "ledger u1 given 0a 14 0 given 0b 2 0"},
        // This run began from an older copy, saw 10 of 0a taken and forgot it; the newest holds 15 more, still owed.
        {"ledger u1 given 0a 25 0", "ledger u1", "ledger u1 given 0a 10 0", "ledger u1 given 0a 25 0 sent 10 0"},
        {"ledger u1 held 0c 0 -30", "ledger u1", "ledger u1 held 0c 0 -10", "ledger u1 held 0c 0 -30"},
        {"ledger u1 given 0a 10 2", "ledger u1", "ledger u1 given 0a 10 0", "ledger u1 given 0a 10 2 sent 10 0"},
        {"ledger u1 given 0a 10 0", "ledger u1", "ledger u1 given 0a 25 0", "ledger u1"},
        // A spend from the account's balance is kept at the larger spend, from either run.
        {"ledger u1 held 0c 4 -10", "ledger u1 held 0c 4 -30", "ledger u1 held 0c 4 -10", "ledger u1 held 0c 4 -30"},
        {"ledger u1 held 0c 4 -30", "ledger u1 held 0c 4 -10", "ledger u1 held 0c 4 -10", "ledger u1 held 0c 4 -30"},
        // What was sent of it is the more that either run sent.
        {"ledger u1 given 0a 9 0 sent 9 0", "ledger u1 given 0a 12 0 sent 4 0", "ledger u1 given 0a 4 0",
         "ledger u1 given 0a 12 0 sent 9 0"},
        {"ledger u1 held 0c 3 1 sent 2 1", "ledger u1 held 0c 3 1", "", "ledger u1 held 0c 3 1 sent 2 1"},
        // This run sent 4 under an entry of its own and forgot it; the other run held 2 more, which are owed still.
        {"ledger u1 held 0c 6 0", "ledger u1 given 0d 4 0 sent 4 0", "ledger u1 held 0c 4 0",
         "ledger u1 given 0d 4 0 sent 4 0 held 0c 6 0 sent 4 0"},
    };
    for (const auto& [newest, mine, before, merged] : cases)
        EXPECT_EQ(AccountLedger::Merge(newest, mine, before), merged) << newest << " | " << mine << " | " << before;
}

/// Without the account, the player has what it was last seen with, and what this device owes it beyond that.
TEST(AccountSeen, TheBalanceIsTheAccountsWithWhatTheLedgerOwesIt) {
    const AccountSeen seen = AccountSeen::Parse("seen u1 40 50 0a 12 0 0b 3 -20");
    ASSERT_EQ(AccountSeen::Parse(seen.Text()).Text(), "seen u1 40 50 0a 12 0 0b 3 -20");
    struct Case {
        const char* ledger;
        Amounts balances;
    };
    const Case cases[] = {
        {"ledger u1", {40, 50}},
        // Taken in already, or held less of by an older copy: nothing more.
        {"ledger u1 given 0a 12 0 held 0b 3 -20", {40, 50}},
        {"ledger u1 given 0a 9 0", {40, 50}},
        {"ledger u1 given 0a 15 0 held 0c 6 0", {49, 50}},
        // A spend not yet taken from the account is not the player's again; one taken is in the balance.
        {"ledger u1 held 0c 0 -30", {40, 20}},
        {"ledger u1 held 0b 3 -25", {40, 45}},
        {"ledger u1 held 0c 0 -80", {40, 0}},
    };
    for (const auto& [text, balances] : cases) {
        const AccountLedger ledger = AccountLedger::Parse(text);
        EXPECT_EQ(seen.Balance(ledger, Currency::Star), balances[0]) << text;
        EXPECT_EQ(seen.Balance(ledger, Currency::Gem), balances[1]) << text;
    }
    EXPECT_FALSE(seen.Balance(AccountLedger::Parse("ledger u2 held 0c 5 0"), Currency::Star)) << "another account";
    EXPECT_FALSE(seen.Balance(AccountLedger::Parse("ledger - held 0c 5 0"), Currency::Star)) << "no account";
    EXPECT_FALSE(AccountSeen::Parse("seen u1 40").Balance(AccountLedger::Parse("ledger u1"), Currency::Star));
}

/// The rule by which the build before `sent` (d1d0539) reads a ledger: anything else is an empty ledger to it, which
/// its first settling writes back, losing what was held.
bool TheBuildBeforeReads(std::string_view text) {
    const auto fields = Split(text, ' ');
    if (fields.size() < 2 || fields[0] != "ledger" || (fields.size() - 2) % 4 != 0) return false;
    const auto isId = [](std::string_view id) {
        return !id.empty() && std::ranges::all_of(id, [](unsigned char c) { return std::isxdigit(c) || c == '-'; });
    };
    const auto isUser = [](std::string_view uid) {
        return uid == "-" ||
               (!uid.empty() && std::ranges::all_of(uid, [](unsigned char c) { return std::isalnum(c); }));
    };
    if (!isUser(fields[1])) return false;
    std::set<std::string_view> ids;
    for (std::size_t at = 2; at < fields.size(); at += 4) {
        const bool held = fields[at] == "held";
        if ((!held && fields[at] != "given") || !isId(fields[at + 1]) || !ids.insert(fields[at + 1]).second)
            return false;
        for (const std::string_view amount : {fields[at + 2], fields[at + 3]}) {
            const auto value = ParseInt64(amount);
            if (!value || (*value < 0 && !held) || *value > AccountLedger::MostOfAnAmount ||
                *value < -AccountLedger::MostOfAnAmount)
                return false;
        }
    }
    return true;
}

/// The preferences' keys, as the game keeps them.
struct Keys {
    std::map<std::string, std::string, std::less<>> values;
    std::string GetString(std::string_view key) const {
        const auto found = values.find(key);
        return found == values.end() ? "" : found->second;
    }
    void SetString(std::string_view key, std::string_view value) { values[std::string(key)] = value; }
};

std::string Filled(std::string_view fixture) {
    return ReplaceAll(ReplaceAll(ReplaceAll(std::string(fixture), "{account}", "u1"), "{held}", "6590a0aa-0000000a"),
                      "{given}", "6590a0bb-0000000b");
}

/// The device's ledger of the fixtures: a given entry sent whole, and a held one of 2 stars and a gem.
AccountLedger GivenAndHeld() {
    AccountLedger ledger;
    ledger.GiveTo("u1");
    ledger.Give("6590a0bb-0000000b", Currency::Star, 4);
    ledger.Find("6590a0bb-0000000b")->sent = {4, 0};
    ledger.Hold("6590a0aa-0000000a", Currency::Star, 2);
    ledger.Hold("6590a0aa-0000000a", Currency::Gem, 1);
    return ledger;
}

/// Whatever this build keeps, the build before reads under its key as what the device owes, without what it does not
/// know, and a merge of two runs' texts there keeps that form.
TEST(AccountLedger, WhatTheBuildBeforeReadsIsKeptInTheFormItReads) {
    AccountLedger ledger = GivenAndHeld();
    ledger.Spend("6590a0cc-0000000c", Currency::Gem, 30, AccountSeen::Parse("seen u1 0 50"));
    ledger.Hold("6590a0dd-0000000d", Currency::Gem, std::numeric_limits<std::int64_t>::max());
    ledger.entries.push_back({.id = "0f-12-3", .amounts = {5, 1}, .sent = {5, 0}, .held = true, .moved = true});
    ledger.entries.push_back({.id = "5f3a9c01d2", .amounts = {7, 0}, .older = true});
    Keys prefs;
    ledger.Write(prefs);
    const std::string older = prefs.GetString(AccountLedger::Key);
    EXPECT_TRUE(TheBuildBeforeReads(older)) << older;
    EXPECT_THAT(older, testing::Not(testing::HasSubstr("sent")));
    EXPECT_EQ(AccountLedger::Read(prefs).entries, ledger.entries) << "this build reads back all that it knew";
    const std::string merged =
        AccountLedger::MergeOlder(Filled(fixtures::OverThisBuildsFolder), older, Filled(fixtures::InlineSent));
    EXPECT_TRUE(TheBuildBeforeReads(merged)) << merged;
    // The rule is the older build's: what the build after it wrote there inline is lost to it.
    EXPECT_FALSE(TheBuildBeforeReads(Filled(fixtures::InlineSent)));
    EXPECT_TRUE(TheBuildBeforeReads(Filled(fixtures::GivenTakenThenHeldOffline)));
}

/// What the build before wrote over this build's key stands, with what this build knew of the same entries; and a text
/// of the build that kept `sent` inline reads as it did there.
TEST(AccountLedger, ReadsWhatTheBuildBeforeWroteOverItsKeyWithWhatItKnew) {
    AccountLedger mine = GivenAndHeld();
    mine.Find("6590a0aa-0000000a")->sent = {1, 0};
    Keys prefs;
    mine.Write(prefs);
    const std::string full = prefs.GetString(AccountLedger::FullKey);
    struct Case {
        const char* what;
        std::string text, fullText;
        /// As the full text reads it.
        const char* read;
    };
    const Case cases[] = {
        {"as this build left it", prefs.GetString(AccountLedger::Key), full,
         "ledger u1 given 6590a0bb-0000000b 4 0 sent 4 0 held 6590a0aa-0000000a 2 1 sent 1 0"},
        {"the build before spent, held and settled since", Filled(fixtures::OverThisBuildsFolder), full,
         "ledger u1 given 6590a0bb-0000000b 4 0 sent 4 0 held 6590a0aa-0000000a 1 1 sent 1 0 held 6590b0aa-5eed0001 3 "
         "0"},
        {"the build before gave to another account since", "ledger u2 held 6590a0aa-0000000a 2 1", full,
         "ledger u2 held 6590a0aa-0000000a 2 1"},
        {"of the build before alone", Filled(fixtures::GivenTakenThenHeldOffline), "",
         "ledger u1 given 6470a1b2-0badf00d 4 0 held 6470a3c4-00c0ffee 1 1"},
        {"of the build that kept sent inline", Filled(fixtures::InlineSent), "",
         "ledger u1 given 6590a000-a1a1a1a1 3 0 sent 3 0 held 6590a100-b2b2b2b2 2 1 sent 0 0"},
        {"the one key alone", "", full,
         "ledger u1 given 6590a0bb-0000000b 4 0 sent 4 0 held 6590a0aa-0000000a 2 1 sent 1 0"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(AccountLedger::Read(test.text, test.fullText).Text(), test.read) << test.what;
    }
}

/// Its ID begins with the second at which it was made, in hex before a '-'.
std::int64_t StampOf(const std::string& entry) {
    return std::stoll(entry.substr(0, entry.find('-')), nullptr, 16);
}

TEST(AccountLedger, NewEntriesAreNeverAlikeAndBeginWithWhenTheyWereMade) {
    EXPECT_NE(AccountLedger::NewEntryId(), AccountLedger::NewEntryId());
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    const std::string made = AccountLedger::NewEntryId();
    EXPECT_THAT(made, testing::MatchesRegex("[0-9a-f]+-[0-9a-f]{8}"));
    EXPECT_GE(StampOf(made), now.count()) << made;
    EXPECT_LE(StampOf(made), now.count() + 60) << made;
    EXPECT_TRUE(AccountLedger::Parse(fmt::format("ledger - given {} 1 0", made)).Find(made)) << made;
    // Behind what the account forgot, a clock still makes an entry after it.
    constexpr std::int64_t Ahead = std::int64_t{1} << 40;
    EXPECT_EQ(StampOf(AccountLedger::NewEntryId(Ahead)), Ahead + 1);
    // After what a stamp can name there is none: the latest that it names, rather than one that reads as none.
    for (const std::int64_t after :
         {AccountLedger::LatestStamp - 1, AccountLedger::LatestStamp, std::numeric_limits<std::int64_t>::max()}) {
        const std::string id = AccountLedger::NewEntryId(after);
        EXPECT_EQ(StampOf(id), AccountLedger::LatestStamp) << id;
    }
}

/// A device that played for years keeps a long ledger; laying one over another takes it whole, entry by entry.
TEST(AccountLedger, MergesLedgersOfALifetimeOfLaunches) {
    constexpr int Launches = 20'000;
    const auto ledgerOf = [](int from, int to, int stars) {
        std::string text = "ledger u1";
        for (int launch = from; launch < to; ++launch)
            text += fmt::format(" held {:x}-{:08x} {} 0", 0x6000'0000 + launch, launch, stars);
        return text;
    };
    const std::string before = ledgerOf(0, Launches, 1);
    // This run forgot the first half, which the account took; the other run added to every entry since, and a launch.
    const std::string merged =
        AccountLedger::Merge(ledgerOf(0, Launches + 1, 2), ledgerOf(Launches / 2, Launches, 1), before);
    const AccountLedger ledger = AccountLedger::Parse(merged);
    ASSERT_EQ(ledger.entries.size(), std::size_t{Launches + 1});
    EXPECT_EQ(ledger.Held(), (Amounts{2 * (Launches + 1), 0}));
    EXPECT_EQ(ledger.entries.front().id, fmt::format("{:x}-{:08x}", 0x6000'0000 + Launches / 2, Launches / 2));
    EXPECT_EQ(AccountLedger::Parse(before).entries.size(), std::size_t{Launches});
}

} // namespace
} // namespace tendrio::game
