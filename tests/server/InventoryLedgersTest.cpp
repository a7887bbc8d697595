#include <set>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/base/Files.h"
#include "platform/base/ScopeExit.h"
#include "platform/base/WallClock.h"
#include "protocol/CloudError.h"
#include "protocol/LedgerEntries.h"
#include "protocol/ValueJson.h"
#include "protocol/WriteBatch.h"
#include "server/Core.h"
#include "server/storage/SqlConnection.h"
#include "tests/support/cloud/RawConnection.h"

namespace tendrio::server {
namespace {

/// A save, and what is stored after it.
struct Step {
    const char* what;
    const char* saved;
    const char* stored;
};

/// The player's balances, saved whole as the game saves them, from the views of two devices of one account.
class InventoryLedgers : public testing::Test {
protected:
    void Save(const std::string& json) {
        const protocol::Map write{{"kind", "set"}, {"path", Path()}, {"fields", protocol::FromJson(json)}};
        player.Call("commit", {{"writes", protocol::List(1, write)}});
    }
    /// Without what the server keeps of the records beside it, which `WhatTheRecordsHoldIsSaidBeside` follows.
    std::string Stored() {
        protocol::Value stored = core.AsOperator().Get(Path());
        if (protocol::Map* fields = stored.AsMap()) {
            fields->erase("LedgersKnownSince");
            fields->erase("LedgersKnownUpTo");
        }
        return protocol::ToJson(stored);
    }
    std::string Uid() const { return *account["uid"].AsText(); }
    std::string Path() const { return "users/" + Uid() + "/global/global_inventory"; }
    /// What the server recorded that the account took of the entries that it forgot, by entry.
    protocol::Map Records() { return core.AsOperator().List("users/" + Uid() + "/ledgerTaken"); }

    Core core{{.database = ":memory:", .readerThreads = 0}};
    RawConnection player{core};
    const protocol::Value account = player.SignUp();
};

TEST_F(InventoryLedgers, ASaveFromAViewThatNeverSawAGainKeepsIt) {
    const Step steps[] = {
        {"the first device gains 10 stars",
         R"({"Collection":[{"ItemID":"gem","Value":50},{"ItemID":"star","Value":10}],"Ledgers":{"0a":{"Gems":0,"Stars":10}}})",
         R"({"Collection":[{"ItemID":"gem","Value":50},{"ItemID":"star","Value":10}],"Ledgers":{"0a":{"Gems":0,"Stars":10}}})"},
        {"the second, from before that, gains 3 stars and a gem",
         R"({"Collection":[{"ItemID":"gem","Value":51},{"ItemID":"star","Value":3}],"Ledgers":{"0b":{"Gems":1,"Stars":3}}})",
         R"({"Collection":[{"ItemID":"gem","Value":51},{"ItemID":"star","Value":13}],"Ledgers":{"0a":{"Gems":0,"Stars":10},"0b":{"Gems":1,"Stars":3}}})"},
        {"the second spends 2 stars",
         R"({"Collection":[{"ItemID":"gem","Value":51},{"ItemID":"star","Value":1}],"Ledgers":{"0b":{"Gems":1,"Stars":3}}})",
         R"({"Collection":[{"ItemID":"gem","Value":51},{"ItemID":"star","Value":11}],"Ledgers":{"0a":{"Gems":0,"Stars":10},"0b":{"Gems":1,"Stars":3}}})"},
        {"an older save of the first, from when it had given 4, arrives late",
         R"({"Collection":[{"ItemID":"gem","Value":50},{"ItemID":"star","Value":4}],"Ledgers":{"0a":{"Gems":0,"Stars":4}}})",
         R"({"Collection":[{"ItemID":"gem","Value":51},{"ItemID":"star","Value":13}],"Ledgers":{"0a":{"Gems":0,"Stars":10},"0b":{"Gems":1,"Stars":3}}})"},
        {"a view that saw every gain is stored as it is",
         R"({"Collection":[{"ItemID":"gem","Value":51},{"ItemID":"star","Value":13}],"Ledgers":{"0a":{"Gems":0,"Stars":10},"0b":{"Gems":1,"Stars":3},"0c":{"Gems":0,"Stars":2}}})",
         R"({"Collection":[{"ItemID":"gem","Value":51},{"ItemID":"star","Value":13}],"Ledgers":{"0a":{"Gems":0,"Stars":10},"0b":{"Gems":1,"Stars":3},"0c":{"Gems":0,"Stars":2}}})"},
        {"balances without ledgers, as before there were any, are stored as they are",
         R"({"Collection":[{"ItemID":"star","Value":1}]})", R"({"Collection":[{"ItemID":"star","Value":1}]})"},
    };
    for (const auto& [what, saved, stored] : steps) {
        Save(saved);
        EXPECT_EQ(Stored(), stored) << what;
    }
}

TEST_F(InventoryLedgers, ASpendMadeWithoutTheAccountIsTakenFromAViewThatNeverSawIt) {
    const std::pair<const char*, const char*> steps[] = {
        {R"({"Collection":[{"ItemID":"gem","Value":50}],"Ledgers":{"0a":{"Gems":-30,"Stars":0}}})",
         R"({"Collection":[{"ItemID":"gem","Value":50}],"Ledgers":{"0a":{"Gems":-30,"Stars":0}}})"},
        // Another device, from before that, gains a gem.
        {R"({"Collection":[{"ItemID":"gem","Value":81}],"Ledgers":{"0b":{"Gems":1,"Stars":0}}})",
         R"({"Collection":[{"ItemID":"gem","Value":51}],"Ledgers":{"0a":{"Gems":-30,"Stars":0},"0b":{"Gems":1,"Stars":0}}})"},
        // A view that saw it is stored as it is.
        {R"({"Collection":[{"ItemID":"gem","Value":51}],"Ledgers":{"0a":{"Gems":-30,"Stars":0},"0b":{"Gems":1,"Stars":0}}})",
         R"({"Collection":[{"ItemID":"gem","Value":51}],"Ledgers":{"0a":{"Gems":-30,"Stars":0},"0b":{"Gems":1,"Stars":0}}})"},
        // One that never saw it, and has spent the gems meanwhile, goes no lower than nothing.
        {R"({"Collection":[{"ItemID":"gem","Value":10}],"Ledgers":{"0b":{"Gems":1,"Stars":0}}})",
         R"({"Collection":[{"ItemID":"gem","Value":0}],"Ledgers":{"0a":{"Gems":-30,"Stars":0},"0b":{"Gems":1,"Stars":0}}})"},
    };
    for (const auto& [saved, stored] : steps) {
        Save(saved);
        EXPECT_EQ(Stored(), stored) << saved;
    }
}

/// An entry that granted items keeps them from a save of a view that never saw it, as far as the stored balances still
/// hold them: one spent since stays spent, and what the saving view granted of its own is added to, not taken for it.
TEST_F(InventoryLedgers, ItemsThatAnEntryGrantedOutlastAViewThatNeverSawThem) {
    const Step steps[] = {
        {"the first device is granted a skin and 2 tickets",
         R"({"Collection":[{"ItemID":"skin_pink","Value":1},{"ItemID":"star","Value":5},{"ItemID":"ticket","Value":2}],"Ledgers":{"0a":{"Gems":0,"Items":{"skin_pink":1,"ticket":2},"Stars":0}}})",
         R"({"Collection":[{"ItemID":"skin_pink","Value":1},{"ItemID":"star","Value":5},{"ItemID":"ticket","Value":2}],"Ledgers":{"0a":{"Gems":0,"Items":{"skin_pink":1,"ticket":2},"Stars":0}}})"},
        {"it spends a ticket, seen by the save as it is",
         R"({"Collection":[{"ItemID":"skin_pink","Value":1},{"ItemID":"star","Value":5},{"ItemID":"ticket","Value":1}],"Ledgers":{"0a":{"Gems":0,"Items":{"skin_pink":1,"ticket":2},"Stars":0}}})",
         R"({"Collection":[{"ItemID":"skin_pink","Value":1},{"ItemID":"star","Value":5},{"ItemID":"ticket","Value":1}],"Ledgers":{"0a":{"Gems":0,"Items":{"skin_pink":1,"ticket":2},"Stars":0}}})"},
        {"the second, from before the grant, is granted 4 tickets of its own",
         R"({"Collection":[{"ItemID":"star","Value":5},{"ItemID":"ticket","Value":4}],"Ledgers":{"0b":{"Gems":0,"Items":{"ticket":4},"Stars":0}}})",
         R"({"Collection":[{"ItemID":"star","Value":5},{"ItemID":"ticket","Value":5},{"ItemID":"skin_pink","Value":1}],"Ledgers":{"0a":{"Gems":0,"Items":{"skin_pink":1,"ticket":2},"Stars":0},"0b":{"Gems":0,"Items":{"ticket":4},"Stars":0}}})"},
        {"a view that saw both spends the tickets and removes the skin",
         R"({"Collection":[{"ItemID":"star","Value":5},{"ItemID":"ticket","Value":0},{"ItemID":"skin_pink","Value":0}],"Ledgers":{"0a":{"Gems":0,"Items":{"skin_pink":1,"ticket":2},"Stars":0},"0b":{"Gems":0,"Items":{"ticket":4},"Stars":0}}})",
         R"({"Collection":[{"ItemID":"star","Value":5},{"ItemID":"ticket","Value":0},{"ItemID":"skin_pink","Value":0}],"Ledgers":{"0a":{"Gems":0,"Items":{"skin_pink":1,"ticket":2},"Stars":0},"0b":{"Gems":0,"Items":{"ticket":4},"Stars":0}}})"},
        {"what was spent does not come back from a view of before the grants",
         R"({"Collection":[{"ItemID":"star","Value":5}],"Ledgers":{}})",
         R"({"Collection":[{"ItemID":"star","Value":5}],"Ledgers":{"0a":{"Gems":0,"Items":{"skin_pink":1,"ticket":2},"Stars":0},"0b":{"Gems":0,"Items":{"ticket":4},"Stars":0}}})"},
        {"a save of an older build, whose entries hold no items, keeps their record and brings back nothing spent",
         R"({"Collection":[{"ItemID":"star","Value":8}],"Ledgers":{"0a":{"Gems":0,"Stars":0},"0b":{"Gems":0,"Stars":0},"0c":{"Gems":0,"Stars":3}}})",
         R"({"Collection":[{"ItemID":"star","Value":8}],"Ledgers":{"0a":{"Gems":0,"Items":{"skin_pink":1,"ticket":2},"Stars":0},"0b":{"Gems":0,"Items":{"ticket":4},"Stars":0},"0c":{"Gems":0,"Stars":3}}})"},
    };
    for (const auto& [what, saved, stored] : steps) {
        Save(saved);
        EXPECT_EQ(Stored(), stored) << what;
    }
}

/// The game forgets what it took from all but its newest entries, up to the stamp that their IDs begin with: they
/// lack nothing once forgotten, and a view that had not seen them forgotten does not bring them back.
TEST_F(InventoryLedgers, AnEntryForgottenStaysForgottenAndLacksNothing) {
    const std::pair<const char*, const char*> steps[] = {
        {R"({"Collection":[{"ItemID":"star","Value":10}],"Ledgers":{"10-0a":{"Gems":0,"Stars":4},"20-0b":{"Gems":0,"Stars":6}}})",
         R"({"Collection":[{"ItemID":"star","Value":10}],"Ledgers":{"10-0a":{"Gems":0,"Stars":4},"20-0b":{"Gems":0,"Stars":6}}})"},
        // Forgotten up to 0x10, the stamp of the first.
        {R"({"Collection":[{"ItemID":"star","Value":10}],"ForgottenUpTo":16,"Ledgers":{"20-0b":{"Gems":0,"Stars":6}}})",
         R"({"Collection":[{"ItemID":"star","Value":10}],"ForgottenUpTo":16,"Ledgers":{"20-0b":{"Gems":0,"Stars":6}}})"},
        // From a view of before the second gain and the forgetting: the second is kept, the first stays forgotten.
        {R"({"Collection":[{"ItemID":"star","Value":4}],"Ledgers":{"10-0a":{"Gems":0,"Stars":4}}})",
         R"({"Collection":[{"ItemID":"star","Value":10}],"ForgottenUpTo":16,"Ledgers":{"20-0b":{"Gems":0,"Stars":6}}})"},
        // An entry of the forms before stamps is older than any, and a save forgets no less than was forgotten.
        {R"({"Collection":[{"ItemID":"star","Value":11}],"ForgottenUpTo":3,"Ledgers":{"0c":{"Gems":0,"Stars":1},"20-0b":{"Gems":0,"Stars":6}}})",
         R"({"Collection":[{"ItemID":"star","Value":11}],"ForgottenUpTo":16,"Ledgers":{"20-0b":{"Gems":0,"Stars":6}}})"},
        {R"({"Collection":[{"ItemID":"star","Value":11}],"ForgottenUpTo":32,"Ledgers":{}})",
         R"({"Collection":[{"ItemID":"star","Value":11}],"ForgottenUpTo":32,"Ledgers":{}})"},
    };
    for (const auto& [saved, stored] : steps) {
        Save(saved);
        EXPECT_EQ(Stored(), stored) << saved;
    }
}

/// Once forgotten, what the account took of an entry is recorded beside the document for good, so that an older copy
/// of a device's ledger is not paid twice: no later save lowers a record, and an entry that a save writes although it
/// was forgotten already is recorded at its amounts.
TEST_F(InventoryLedgers, WhatAForgottenEntryTookIsRecordedAndNeverLowered) {
    const auto records = [&] { return protocol::ToJson(protocol::Value(Records())); };
    Save(
        R"({"Collection":[{"ItemID":"gem","Value":0},{"ItemID":"star","Value":12}],"Ledgers":{"10-0a":{"Gems":0,"Stars":4},"20-0b":{"Gems":1,"Stars":6},"30-0c":{"Gems":-5,"Stars":0},"40-0d":{"Gems":0,"Stars":2}}})");
    EXPECT_EQ(records(), "{}");
    const std::pair<const char*, const char*> steps[] = {
        // Forgotten up to 0x30, the stamp of the third: a spend below nothing is no gain taken.
        {R"({"Collection":[{"ItemID":"gem","Value":0},{"ItemID":"star","Value":12}],"ForgottenUpTo":48,"Ledgers":{"40-0d":{"Gems":0,"Stars":2}}})",
         R"({"10-0a":{"Gems":0,"Seq":1,"Stamp":16,"Stars":4},"20-0b":{"Gems":1,"Seq":2,"Stamp":32,"Stars":6},"30-0c":{"Gems":0,"Seq":3,"Stamp":48,"Stars":0}})"},
        // A view that had not seen them forgotten: the first less, the second more stars and fewer gems, and one that
        // the account never stored; the first keeps its record as it was, and the others come after it.
        {R"({"Collection":[{"ItemID":"gem","Value":0},{"ItemID":"star","Value":20}],"Ledgers":{"05-0e":{"Gems":2,"Stars":3},"10-0a":{"Gems":0,"Stars":1},"20-0b":{"Gems":0,"Stars":9},"40-0d":{"Gems":0,"Stars":2}}})",
         R"({"05-0e":{"Gems":2,"Seq":4,"Stamp":5,"Stars":3},"10-0a":{"Gems":0,"Seq":1,"Stamp":16,"Stars":4},"20-0b":{"Gems":1,"Seq":5,"Stamp":32,"Stars":9},"30-0c":{"Gems":0,"Seq":3,"Stamp":48,"Stars":0}})"},
        // An older copy still, with less of all of them: nothing is lowered, nor written again.
        {R"({"Collection":[{"ItemID":"star","Value":1}],"Ledgers":{"05-0e":{"Gems":0,"Stars":1},"10-0a":{"Gems":0,"Stars":0},"20-0b":{"Gems":-3,"Stars":-2}}})",
         R"({"05-0e":{"Gems":2,"Seq":4,"Stamp":5,"Stars":3},"10-0a":{"Gems":0,"Seq":1,"Stamp":16,"Stars":4},"20-0b":{"Gems":1,"Seq":5,"Stamp":32,"Stars":9},"30-0c":{"Gems":0,"Seq":3,"Stamp":48,"Stars":0}})"},
    };
    for (const auto& [saved, recorded] : steps) {
        Save(saved);
        EXPECT_EQ(records(), recorded) << saved;
    }
    // An ID that names no document of the records is not followed elsewhere, and the save goes through.
    const std::string before = records();
    Save(
        R"({"Collection":[{"ItemID":"star","Value":3}],"Ledgers":{"1-0a/x/y":{"Gems":0,"Stars":5},"40-0d":{"Gems":0,"Stars":2}}})");
    EXPECT_EQ(records(), before);
    EXPECT_EQ(core.AsOperator().List("users/" + Uid() + "/ledgerTaken/1-0a/x"), protocol::Map{});
    // The ledgers themselves are as they were: the records are kept beside them.
    EXPECT_EQ(
        Stored(),
        R"({"Collection":[{"ItemID":"star","Value":3}],"ForgottenUpTo":48,"Ledgers":{"40-0d":{"Gems":0,"Stars":2}}})");
}

/// Which stamps the records hold every forgotten entry of, as the server alone says at each save: from where it first
/// saw the document forgotten up to, and again from where an older server that kept no records forgot up to since.
/// Their `Seq` goes on from the highest that the account's records hold.
TEST_F(InventoryLedgers, WhatTheRecordsHoldIsSaidBeside) {
    struct Case {
        const char* what;
        const char* stored;
        const char* saved;
        std::int64_t since, upTo;
    };
    const Case cases[] = {
        {"a new document", nullptr, R"({"Ledgers":{}})", -1, -1},
        {"a new document that a view forgot", nullptr, R"({"ForgottenUpTo":16,"Ledgers":{}})", -1, 16},
        {"an older server's, with nothing forgotten", R"({"Ledgers":{"10-0a":{"Gems":0,"Stars":1}}})",
         R"({"Ledgers":{"10-0a":{"Gems":0,"Stars":1}}})", -1, -1},
        {"an older server's, forgotten up to 16, that forgets more", R"({"ForgottenUpTo":16,"Ledgers":{}})",
         R"({"ForgottenUpTo":32,"Ledgers":{}})", 16, 32},
        {"this server's, that forgets more", R"({"ForgottenUpTo":32,"LedgersKnownSince":16,"LedgersKnownUpTo":32})",
         R"({"ForgottenUpTo":48,"Ledgers":{}})", 16, 48},
        {"this server's, that an older one forgot more of since",
         R"({"ForgottenUpTo":64,"LedgersKnownSince":16,"LedgersKnownUpTo":48})", R"({"Ledgers":{}})", 64, 64},
        {"a save that writes its own", R"({"ForgottenUpTo":32,"LedgersKnownSince":16,"LedgersKnownUpTo":32})",
         R"({"ForgottenUpTo":32,"Ledgers":{},"LedgersKnownSince":40,"LedgersKnownUpTo":-1})", 16, 32},
        {"a save that writes them of no number", R"({"ForgottenUpTo":32,"LedgersKnownSince":16,"LedgersKnownUpTo":32})",
         R"({"ForgottenUpTo":32,"Ledgers":{},"LedgersKnownSince":"x","LedgersKnownUpTo":[1]})", 16, 32},
        // It leaves nothing forgotten, so the records hold no more than before.
        {"a save of balances alone, as before ledgers",
         R"({"ForgottenUpTo":32,"LedgersKnownSince":16,"LedgersKnownUpTo":32})",
         R"({"Collection":[],"LedgersKnownSince":0,"LedgersKnownUpTo":99})", 16, 16},
    };
    for (const auto& [what, stored, saved, since, upTo] : cases) {
        if (stored) {
            core.AsOperator().Set(Path(), protocol::FromJson(stored).Fields());
        } else {
            core.AsOperator().Apply(protocol::WriteBatch().Delete(Path()));
        }
        Save(saved);
        const protocol::Value after = core.AsOperator().Get(Path());
        EXPECT_EQ(after["LedgersKnownSince"], since) << what;
        EXPECT_EQ(after["LedgersKnownUpTo"], upTo) << what;
    }

    // An older server in between kept no records, and left the document as the game saved it: forgotten up to 0x30,
    // with nothing of what it knew. The records that this one kept stay, and the next come after them.
    core.AsOperator().Set(Path(), protocol::FromJson(R"({"Ledgers":{"10-0a":{"Gems":0,"Stars":1}}})").Fields());
    Save(R"({"ForgottenUpTo":16,"Ledgers":{}})");
    core.AsOperator().Set(
        Path(), protocol::FromJson(R"({"ForgottenUpTo":48,"Ledgers":{"40-0b":{"Gems":0,"Stars":2}}})").Fields());
    Save(R"({"ForgottenUpTo":64,"Ledgers":{"40-0b":{"Gems":0,"Stars":2}}})");
    const protocol::Map records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records.at("10-0a")["Seq"], 1);
    EXPECT_EQ(records.at("40-0b")["Seq"], 2);
    const protocol::Value after = core.AsOperator().Get(Path());
    EXPECT_EQ(after["LedgersKnownSince"], 48);
    EXPECT_EQ(after["LedgersKnownUpTo"], 64);
}

/// Past the latest stamp that an ID names, no entry could be stamped after what was forgotten, and every later one
/// would be forgotten at once, for good: the server's clock stands in its place, whether a save or the stored document
/// says so. One ahead of the clock stays, as a device whose clock ran ahead forgot its own entries up to it, and an
/// entry that it forgot there lacks nothing, as its balances took it.
TEST_F(InventoryLedgers, NothingIsForgottenPastWhatAStampNames) {
    const ScopeExit realClock([] { WallClock::Set(std::nullopt); });
    constexpr std::int64_t Now = 1'800'000'000, Ahead = Now + 400 * 24 * 3600, Latest = protocol::LatestLedgerStamp;
    WallClock::Set(UtcTime(std::chrono::seconds(Now)));
    struct Case {
        const char* what;
        std::string stored, saved, after;
    };
    const auto inventory = [](int stars, const std::optional<std::int64_t>& upTo, const std::string& entry = "") {
        const std::string forgotten = upTo ? fmt::format(R"("ForgottenUpTo":{},)", *upTo) : "";
        const std::string ledgers = entry.empty() ? "" : fmt::format(R"("{}":{{"Gems":0,"Stars":{}}})", entry, stars);
        return fmt::format(R"({{"Collection":[{{"ItemID":"star","Value":{}}}],{}"Ledgers":{{{}}}}})", stars, forgotten,
                           ledgers);
    };
    const std::string after = fmt::format("{:x}-0a", Ahead + 1), between = fmt::format("{:x}-0b", Now + 10);
    const Case cases[] = {
        {"the latest stamp, saved", inventory(0, {}), inventory(1, Latest), inventory(1, Now)},
        {"the most of a number, saved", inventory(0, {}), inventory(1, std::numeric_limits<std::int64_t>::max()),
         inventory(1, Now)},
        {"the most of a number, stored", inventory(0, std::numeric_limits<std::int64_t>::max()),
         inventory(2, {}, after), inventory(2, Now, after)},
        {"just before the latest stamp", inventory(0, {}), inventory(1, Latest - 1), inventory(1, Latest - 1)},
        {"a clock 400 days ahead, with an entry after", inventory(0, {}), inventory(3, Ahead, after),
         inventory(3, Ahead, after)},
        {"an entry that a clock ahead forgot", inventory(5, {}, between), inventory(5, Ahead), inventory(5, Ahead)},
    };
    for (const auto& [what, stored, saved, kept] : cases) {
        core.AsOperator().Set(Path(), protocol::FromJson(stored).Fields());
        Save(saved);
        EXPECT_EQ(Stored(), kept) << what;
    }
}

/// A view that never saw the gains of thousands of launches has them all back, and what the balances took stays within
/// what is kept: the oldest are forgotten in the same write that paid them.
TEST_F(InventoryLedgers, ASaveFromAViewThatNeverSawManyGainsKeepsThemAndStaysBounded) {
    const auto saved = [](int stars, int first, int count) {
        protocol::Map ledgers;
        for (int stamp = first; stamp < first + count; ++stamp)
            ledgers.emplace(fmt::format("{:x}-0a", stamp), protocol::Map{{"Gems", 0}, {"Stars", 1}});
        const protocol::Map inventory{
            {"Collection", protocol::List{protocol::Map{{"ItemID", "star"}, {"Value", stars}}}},
            {"Ledgers", std::move(ledgers)}};
        return protocol::ToJson(inventory);
    };
    Save(saved(2400, 1, 2400));
    Save(saved(200, 3001, 200));
    const protocol::Value stored = core.AsOperator().Get(Path());
    EXPECT_EQ(stored["Collection"].Items().at(0)["Value"], 2600);
    constexpr std::size_t Kept = protocol::LedgerEntriesKept - protocol::LedgerEntriesKept / 10;
    EXPECT_EQ(stored["Ledgers"].Fields().size(), Kept);
    EXPECT_EQ(stored["ForgottenUpTo"], 2400 - static_cast<int>(Kept - 200));
    // What it forgot is recorded as taken in full, each under its own place in order.
    const protocol::Map records = Records();
    ASSERT_EQ(records.size(), 2400 + 200 - Kept);
    std::set<std::int64_t> seqs;
    for (const auto& [entry, record] : records) {
        EXPECT_EQ(record["Stars"], 1) << entry;
        EXPECT_LE(record["Stamp"].AsInteger().value_or(0), stored["ForgottenUpTo"].AsInteger().value_or(0)) << entry;
        seqs.insert(record["Seq"].AsInteger().value_or(0));
    }
    EXPECT_EQ(seqs.size(), records.size());
    EXPECT_EQ(*seqs.begin(), 1);
    EXPECT_EQ(*seqs.rbegin(), std::ssize(records));
}

/// What the server works out from a save cannot go wrong by its amounts: a save whose amounts are no whole numbers of
/// a sane size is refused and leaves the stored balances as they were, while honest ones at the edge pass.
TEST_F(InventoryLedgers, ASaveWithAmountsBeyondBoundsIsRefused) {
    constexpr char Honest[] =
        R"({"Collection":[{"ItemID":"gem","Value":0},{"ItemID":"star","Value":10}],"Ledgers":{"0a":{"Gems":0,"Stars":10},"0c":{"Gems":-5,"Stars":0}}})";
    Save(Honest);
    ASSERT_EQ(Stored(), Honest);
    const char* hostile[] = {
        // An entry of -2^63, which has no negation.
        R"({"Collection":[{"ItemID":"star","Value":10}],"Ledgers":{"0a":{"Gems":0,"Stars":10},"0b":{"Gems":-9223372036854775808,"Stars":0}}})",
        R"({"Collection":[{"ItemID":"star","Value":10}],"Ledgers":{"0a":{"Gems":0,"Stars":-9223372036854775808}}})",
        // A balance of -2^63 that lacks a spend, which would wrap to the top.
        R"({"Collection":[{"ItemID":"gem","Value":-9223372036854775808}],"Ledgers":{"0a":{"Gems":0,"Stars":10}}})",
        // A balance that is no whole number, which the lacking gain alone would replace.
        R"({"Collection":[{"ItemID":"star","Value":2.5}],"Ledgers":{}})",
        R"({"Collection":[{"ItemID":"star","Value":"10"}],"Ledgers":{}})",
        R"({"Collection":[{"ItemID":"star"}],"Ledgers":{}})",
        R"({"Collection":[{"ItemID":"star","Value":9007199254740993}],"Ledgers":{"0a":{"Gems":0,"Stars":10}}})",
        R"({"Collection":[{"ItemID":"star","Value":10}],"Ledgers":{"0a":{"Gems":0,"Stars":1.5}}})",
        R"({"Collection":[{"ItemID":"star","Value":10}],"ForgottenUpTo":"x","Ledgers":{}})",
        // Items granted of no whole number, or beyond bounds.
        R"({"Collection":[{"ItemID":"star","Value":10}],"Ledgers":{"0a":{"Gems":0,"Items":{"skin_pink":0.5},"Stars":10}}})",
        R"({"Collection":[{"ItemID":"star","Value":10}],"Ledgers":{"0a":{"Gems":0,"Items":{"skin_pink":-9223372036854775808},"Stars":10}}})",
        R"({"Collection":[{"ItemID":"star","Value":10}],"Ledgers":{"0a":{"Gems":0,"Items":["skin_pink"],"Stars":10}}})",
    };
    for (const char* saved : hostile) {
        EXPECT_THROW(Save(saved), protocol::CloudError) << saved;
        EXPECT_EQ(Stored(), Honest) << saved;
    }
    // At the edge of an amount, from a view that saw every gain and spend.
    constexpr char AtTheEdge[] =
        R"({"Collection":[{"ItemID":"gem","Value":-9007199254740992},{"ItemID":"star","Value":9007199254740992}],"Ledgers":{"0a":{"Gems":0,"Stars":9007199254740992},"0c":{"Gems":-9007199254740992,"Stars":0}}})";
    Save(AtTheEdge);
    EXPECT_EQ(Stored(), AtTheEdge);
}

/// A document stored before these rules may hold anything; a save beside it is worked out within bounds.
TEST_F(InventoryLedgers, WhatWasStoredBeyondBoundsCountsWithinThem) {
    core.AsOperator().Set(
        Path(), protocol::FromJson(
                    R"({"Collection":[{"ItemID":"star","Value":10}],"Ledgers":{)"
                    R"("0a":{"Stars":-9223372036854775808},"0b":{"Stars":9223372036854775807},"0c":{"Stars":0.5}}})")
                    .Fields());
    Save(R"({"Collection":[{"ItemID":"star","Value":10}],"Ledgers":{"0d":{"Gems":0,"Stars":1}}})");
    EXPECT_EQ(
        Stored(),
        R"({"Collection":[{"ItemID":"star","Value":9007199254740992}],"Ledgers":{"0a":{"Gems":0,"Stars":-9007199254740992},)"
        R"("0b":{"Gems":0,"Stars":9007199254740992},"0d":{"Gems":0,"Stars":1}}})");
}

/// An account with a lifetime of launches, two entries each, saved as a device that is seldom online does: every save
/// goes through within the account's storage, with room to spare, and the records hold all that it forgot.
TEST(InventoryLedgerRecords, ALifetimeOfLaunchesStaysWellWithinTheAccountsStorage) {
    constexpr int Launches = 20'000, LaunchesASave = 1000;
    constexpr StorageBounds Bounds;
    const TemporaryFolder folder;
    const std::string database = folder.Path() / "server.sqlite";
    Core core{{.database = database, .readerThreads = 0, .stored = Bounds}};
    RawConnection player{core};
    const std::string uid = *player.SignUp()["uid"].AsText(), path = "users/" + uid + "/global/global_inventory";

    std::int64_t stars = 0, gems = 0;
    for (int launch = 0; launch < Launches; launch += LaunchesASave) {
        // The ledgers as the device has them: what the account kept, and the launches since.
        const protocol::Value stored = core.AsOperator().Get(path);
        protocol::Map ledgers = stored["Ledgers"].Fields();
        for (int entry = 2 * launch; entry < 2 * (launch + LaunchesASave); ++entry) {
            const std::int64_t stamp = 1'700'000'000 + 60 * entry, gained = 1 + entry % 3, gemmed = entry % 5 == 0;
            ledgers.emplace(fmt::format("{:x}-{:08x}", stamp, 0x9e3779b9u * static_cast<unsigned>(entry)),
                            protocol::Map{{"Gems", gemmed}, {"Stars", gained}});
            stars += gained;
            gems += gemmed;
        }
        protocol::Map inventory{{"Collection", protocol::List{protocol::Map{{"ItemID", "gem"}, {"Value", gems}},
                                                              protocol::Map{{"ItemID", "star"}, {"Value", stars}}}},
                                {"Ledgers", std::move(ledgers)}};
        if (stored.Has("ForgottenUpTo")) inventory["ForgottenUpTo"] = stored["ForgottenUpTo"];
        const protocol::Map write{{"kind", "set"}, {"path", path}, {"fields", std::move(inventory)}};
        ASSERT_NO_THROW(player.Call("commit", {{"writes", protocol::List(1, write)}})) << "launch " << launch;
    }

    const protocol::Value stored = core.AsOperator().Get(path);
    EXPECT_EQ(stored["Collection"].Items().at(1)["Value"], stars);
    const protocol::Map records = core.AsOperator().List("users/" + uid + "/ledgerTaken");
    EXPECT_EQ(records.size() + stored["Ledgers"].Fields().size(), 2u * Launches);
    std::int64_t recordBytes = 0;
    for (const auto& [entry, record] : records)
        recordBytes += std::ssize("users/" + uid + "/ledgerTaken/" + entry) + std::ssize(protocol::ToJson(record));
    const auto sql = server::OpenSqlite(database);
    const std::int64_t storedBytes =
        *sql->Run("SELECT stored_bytes FROM accounts WHERE uid = $1", {uid})[0][0].AsInteger();
    // Beside what is counted, the index that the game pages by holds one row a record, by its `Seq` alone.
    EXPECT_EQ(sql->Run("SELECT COUNT(*) FROM ranks")[0][0], std::ssize(records));
    RecordProperty("records", std::to_string(records.size()));
    RecordProperty("recordBytes", std::to_string(recordBytes));
    RecordProperty("storedBytes", std::to_string(storedBytes));
    EXPECT_GE(storedBytes, recordBytes);
    EXPECT_LE(storedBytes, Bounds.perAccount / 2);
}

} // namespace
} // namespace tendrio::server
