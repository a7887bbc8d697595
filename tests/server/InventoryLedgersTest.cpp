#include <gtest/gtest.h>

#include "protocol/ValueJson.h"
#include "server/Core.h"
#include "tests/support/cloud/RawConnection.h"

namespace tendrio::server {
namespace {

/// The player's balances, saved whole as the game saves them, from the views of two devices of one account.
class InventoryLedgers : public testing::Test {
protected:
    void Save(const std::string& json) {
        const protocol::Map write{{"kind", "set"}, {"path", Path()}, {"fields", protocol::FromJson(json)}};
        player.Call("commit", {{"writes", protocol::List(1, write)}});
    }
    std::string Stored() { return protocol::ToJson(core.AsOperator().Get(Path())); }
    std::string Path() const { return "users/" + *account["uid"].AsText() + "/global/global_inventory"; }

    Core core{{.database = ":memory:", .readerThreads = 0}};
    RawConnection player{core};
    const protocol::Value account = player.SignUp();
};

TEST_F(InventoryLedgers, ASaveFromAViewThatNeverSawAGainKeepsIt) {
    struct Step {
        const char* what;
        const char* saved;
        const char* stored;
    };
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

} // namespace
} // namespace tendrio::server
