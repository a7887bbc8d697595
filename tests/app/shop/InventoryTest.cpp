#include "app/shop/bridges/FenkWalletBridge.h"
#include "app/shop/inventory/InventoryStorage.h"
#include "app/shop/items/ItemsService.h"
#include "game/core/services/AccountLedger.h"
#include "game/core/services/ProviderHooks.h"
#include "platform/base/WallClock.h"
#include "platform/graphics/Sprite.h"
#include "protocol/LedgerEntries.h"
#include "protocol/Messages.h"
#include "protocol/ValueJson.h"
#include "tests/app/presentation/PresentationTest.h"

namespace tendrio::app {
namespace {

using game::Currency;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using Bundles = std::vector<ItemBundle>;

/// The app's own items and inventory, with no backend behind them.
class Inventory : public PresentationTest {
protected:
    Inventory() {
        const auto listen = [this](auto& signal, std::string what) {
            signal.Register([this, what](const InventoryService::ChangeReport& report) {
                heard.push_back(Format("{0} {1} {2}>{3}", what, report.Item->ID, report.Change.From, report.Change.To));
            });
        };
        listen(inventory.OnChange, "change");
        listen(inventory.OnAdd, "add");
        listen(inventory.OnRemoveSuccess, "remove");
        inventory.OnRemoveFailed.Register([this](const InventoryService::RemoveFailReport& report) {
            heard.push_back(Format("short {0} {1}/{2}", report.Item->ID, report.Balance, report.Required));
        });
        inventory.OnStorageLoad.Register([this] { heard.push_back("load"); });
    }

    InventoryService& inventory = LaunchService<InventoryService>(scenes::InventoryTemplate());
    GlobalInventoryStorage& storage = *inventory.GetComponent<GlobalInventoryStorage>();
    const ItemsService& items = DependencyLocator::Resolve<ItemsService>();
    const ItemDefinition &gem = items.Shortcuts().Gem, &star = items.Shortcuts().Star;
    std::vector<std::string> heard;
};

TEST_F(Inventory, EveryItemHasATitleAndAnIcon) {
    EXPECT_EQ(items.Dictionary().Count(), 11);
    for (const auto& [id, item] : items.Dictionary()) {
        EXPECT_TRUE(Localization::Find(item->Title.table, item->Title.key)) << id;
        EXPECT_TRUE(item->Icon) << id;
    }
    EXPECT_EQ(BasicItemDefinition("No Ads-Token").ID, "no_ads_token");

    ExpectLog("Found Item With ID (premium_pack), Expected (CurrencyItemDefinition), Found (BasicItemDefinition)");
    EXPECT_EQ(items.TryGet<CurrencyItemDefinition>("premium_pack"), nullptr);
}

TEST_F(Inventory, BundlesAreReadFromAndWrittenAsOneText) {
    const std::pair<const char*, std::int64_t> readings[] = {{"gem", 1},         {"gem:100", 100}, {" gem : 100 ", 100},
                                                             {"gem : 1 : 9", 1}, {"gem::7", 7},    {"gem : -5", -5}};
    for (const auto& [text, count] : readings) EXPECT_EQ(FromValue<ItemBundle>(text), ItemBundle(gem, count)) << text;

    EXPECT_EQ(ToJsonText(Bundles{{gem, 1}, {gem, 0}, {star, 2}}), R"(["gem","gem : 0","star : 2"])");
    EXPECT_EQ((ItemBundle(gem, MaxAmount / 2) * 3).Count, MaxAmount);
}

TEST_F(Inventory, MalformedBundlesAreRefused) {
    for (const char* text : {"gem:", ":5", ":", "gem : ten", "gem : 9223372036854775808"}) {
        ExpectLog(Format("Failed To Parse ({0}) as Item Bundle", text));
        EXPECT_THROW(FromValue<ItemBundle>(text), MappingError) << text;
    }
    EXPECT_THAT([] { FromValue<ItemBundle>(" gem"); },
                ThrowsMessage<MappingError>("No Item With ID ( gem) Registered"));
    EXPECT_THAT([] { FromValue<ItemBundle>(7); }, ThrowsMessage<MappingError>(HasSubstr("Can't Convert (7)")));
}

TEST_F(Inventory, LargeBalancesAreAbbreviated) {
    const std::pair<std::int64_t, const char*> cases[] = {{999, "999"},      {1000, "1K"},
                                                          {1500, "1.5K"},    {999'999, "1000K"},
                                                          {1'000'000, "1M"}, {2'340'000'000, "2.3B"},
                                                          {-5000, "-5000"},  {MaxAmount, "9.2E"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(InventoryService::FormatDisplayText(value), text);
}

TEST_F(Inventory, ALimitCapsTheBalanceButNotTheReportOfTheAdd) {
    inventory.SetLimit(gem, 10);
    EXPECT_EQ(inventory.GetLimit(gem), 50);

    inventory.SetLimit(gem, 60);
    inventory.Add(gem, 20);
    EXPECT_THAT(heard, ElementsAre("change gem 50>60", "add gem 50>70"));
}

TEST_F(Inventory, BalancesSaturate) {
    inventory.Add(gem, MaxAmount);
    EXPECT_EQ(inventory.Count(gem), MaxAmount);
    EXPECT_TRUE(inventory.TryRemove(gem, MinAmount));
    EXPECT_EQ(inventory.Count(gem), MaxAmount);

    inventory.Set(star, -3);
    inventory.Add(star, MinAmount);
    EXPECT_EQ(inventory.Count(star), MinAmount);
}

TEST_F(Inventory, ARemovalTakesAllOrNothingAndSumsRepeatedItems) {
    EXPECT_FALSE(inventory.TryRemove(Bundles{{gem, 10}, {star, 500}}));
    EXPECT_FALSE(inventory.TryRemove(Bundles{{gem, 30}, {gem, 30}}));
    EXPECT_TRUE(inventory.TryRemove(Bundles{{gem, 30}, {gem, 20}}));
    EXPECT_THAT(heard, ElementsAre("short star 0/500", "short gem 50/60", "change gem 50>0", "remove gem 50>0"));
}

TEST_F(Inventory, ASaveReplacesOnlyTheBalancesThatItNames) {
    inventory.Set(star, 7);
    heard.clear();
    ExpectLog("No Item With ID relic Found To Load Into Inventory Storage");
    storage.SetLedger("0a", {.Stars = 9});
    storage.ApplySaveData({{{"relic", 1}, {"star", 120}}, {{"0f", {.Stars = 3}}}});

    EXPECT_THAT(heard, ElementsAre("load"));
    // What the device's ledgers gave goes with the balances, as the document has it.
    EXPECT_EQ(ToJsonText(storage.GetSaveData()),
              R"({"Collection":[{"ItemID":"gem","Value":50},{"ItemID":"star","Value":120}],)"
              R"("ForgottenUpTo":null,"Ledgers":{"0f":{"Gems":0,"Items":{},"Stars":3}},"LedgersKnownSince":null,)"
              R"("LedgersKnownUpTo":null})");
}

/// The stamps for which the server keeps lifetime records come from the document and go back with a save as they were
/// read, so that the document that a save lays over while the server is away still names them; an entry that the
/// balances forgot goes out with the saves under its own ID, for the server to record what they took.
TEST_F(Inventory, ForgottenEntriesGoOutForTheServersRecordsWhichItKeepsForTheStampsItNames) {
    storage.ApplySaveData({.ForgottenUpTo = 100, .LedgersKnownSince = 10, .LedgersKnownUpTo = 100});
    const auto known = storage.LedgersKnown();
    ASSERT_TRUE(known);
    EXPECT_TRUE(known->Covers(50));
    EXPECT_TRUE(known->Covers(100));
    EXPECT_FALSE(known->Covers(10));
    EXPECT_FALSE(known->Covers(101));
    storage.RecordForgotten({{"32-0000000a", {.Stars = 2}}, {"ff-0000000b", {.Stars = 1}}});
    const InventoryStorageSaveData saved = storage.GetSaveData();
    EXPECT_EQ(saved.LedgersKnownSince, 10);
    EXPECT_EQ(saved.LedgersKnownUpTo, 100);
    EXPECT_EQ(saved.Ledgers.at("32-0000000a").Stars, 2);
    EXPECT_FALSE(saved.Ledgers.contains("ff-0000000b")) << "what is not forgotten is recorded as the balances take it";
    storage.ApplySaveData({.ForgottenUpTo = 100});
    EXPECT_FALSE(storage.LedgersKnown()) << "a server that keeps no records";
    EXPECT_FALSE(storage.GetSaveData().LedgersKnownUpTo);
}

/// One settling that records more entries than are kept, as a device that held thousands of launches' gains does,
/// forgets the oldest of them before any save held them: they go out with every save until the document is loaded
/// again, so that the server records them taken, and an older copy of the device's ledger is not paid them again.
TEST_F(Inventory, EntriesForgottenAsTheyAreRecordedGoOutWithTheSaves) {
    constexpr int Entries = protocol::LedgerEntriesKept + 400;
    std::map<std::string, InventoryStorageSaveData::LedgerEntry> settled;
    for (int entry = 0; entry < Entries; ++entry)
        settled.emplace(fmt::format("{:x}-{:08x}", 0x100 + entry, entry),
                        InventoryStorageSaveData::LedgerEntry{.Stars = 1});
    storage.SetLedgers(settled);
    ASSERT_TRUE(storage.Forgot("100-00000000"));
    for (int save = 0; save < 2; ++save) {
        const InventoryStorageSaveData saved = storage.GetSaveData();
        int forgotten = 0;
        for (const auto& [id, entry] : settled) {
            EXPECT_TRUE(saved.Ledgers.contains(id)) << id;
            forgotten += storage.Forgot(id);
        }
        EXPECT_GT(forgotten, 400);
    }
    storage.ApplySaveData(storage.GetSaveData());
    EXPECT_FALSE(storage.GetSaveData().Ledgers.contains("100-00000000"));

    // However many one settling takes, the saves that carry them stay within what a request may hold.
    settled.clear();
    for (int entry = 0; entry < 30'000; ++entry)
        settled.emplace(fmt::format("{:x}-{:08x}", 0x10'0000 + entry, entry),
                        InventoryStorageSaveData::LedgerEntry{.Stars = 1});
    storage.SetLedgers(settled);
    const cloud::Map fields = ToFields(storage.GetSaveData());
    const std::string request = protocol::EncodeRequest(
        1, protocol::op::Commit,
        {{"writes", protocol::EncodeWrites(std::vector{protocol::Write{
                        .path = "users/0123456789abcdef0123/global/global_inventory", .fields = fields}})},
         {"saveStream", "0123456789abcdef"},
         {"saveNumber", 1}});
    EXPECT_LT(request.size(), protocol::MaxRequestBytes(protocol::Channel::Documents));
    EXPECT_GT(fields.at("Ledgers").Fields().size(), std::size_t{3 * protocol::LedgerEntriesKept});
}

/// Items granted are recorded taken under one entry of the launch, stamped, which goes with the balances and comes
/// back with them; a document whose entries hold no items, as an older build saved it, reads as before.
TEST_F(Inventory, ItemsGrantedAreRecordedUnderAnEntryOfTheLaunch) {
    const ItemDefinition& token = items.Get("no_ads_token");
    storage.ApplySaveData(
        FromValue<InventoryStorageSaveData>(protocol::FromJson(R"({"Ledgers":{"0f":{"Gems":0,"Stars":3}}})")));
    storage.TakeGranted(token, 1);
    storage.TakeGranted(token, 2);
    storage.TakeGranted(star, 0);
    const InventoryStorageSaveData saved = storage.GetSaveData();
    ASSERT_EQ(saved.Ledgers.size(), 2u);
    const auto& [entry, taken] = *saved.Ledgers.rbegin();
    EXPECT_GT(protocol::StampOfLedgerEntry(entry), 0) << entry;
    EXPECT_EQ(taken.Items, (std::map<std::string, std::int64_t>{{"no_ads_token", 3}}));
    EXPECT_EQ(saved.Ledgers.at("0f").Stars, 3);

    storage.ApplySaveData(saved);
    EXPECT_EQ(storage.Ledger(entry).Items.at("no_ads_token"), 3);
}

/// However many launches earn, what the balances took stays a small part of what their document and the request that
/// saves it may hold: the oldest entries are forgotten up to a stamp, and one stamped at or before it is taken.
TEST_F(Inventory, WhatTheBalancesTookStaysBoundedForAnyNumberOfLaunches) {
    constexpr int Launches = 20'000;
    constexpr std::int64_t FirstLaunch = 0x6000'0000, Apart = 2 * 3600;
    const auto entryOf = [](int launch) {
        return fmt::format("{:x}-{:08x}", FirstLaunch + launch * Apart, 0xfedc0000u + launch);
    };
    for (int launch = 0; launch < Launches; ++launch)
        storage.SetLedgers({{entryOf(launch), {.Stars = 1000 + launch % 9000, .Gems = launch % 7 == 0 ? 15 : 0}}});

    const cloud::Map fields = ToFields(storage.GetSaveData());
    constexpr char Path[] = "users/0123456789abcdef0123/global/global_inventory";
    const std::size_t document = std::strlen(Path) + protocol::ToJson(fields).size();
    const std::string request = protocol::EncodeRequest(
        1, protocol::op::Commit,
        {{"writes", protocol::EncodeWrites(std::vector{protocol::Write{.path = Path, .fields = fields}})},
         {"saveStream", "0123456789abcdef"},
         {"saveNumber", 1}});
    EXPECT_LT(document, std::size_t{512 << 10} / 2);
    EXPECT_LT(request.size(), protocol::MaxRequestBytes(protocol::Channel::Documents));
    fmt::print("What {} launches left: a document of {} bytes, saved by a request of {}\n", Launches, document,
               request.size());

    // The newest nine tenths at least are kept.
    constexpr int Most = protocol::LedgerEntriesKept;
    ASSERT_TRUE(storage.ForgottenUpTo());
    const int lastForgotten = static_cast<int>((*storage.ForgottenUpTo() - FirstLaunch) / Apart);
    EXPECT_GE(Launches - 1 - lastForgotten, Most - Most / 10);
    EXPECT_LE(Launches - 1 - lastForgotten, Most);
    for (const int launch : {0, Launches / 2, lastForgotten})
        EXPECT_TRUE(storage.Forgot(entryOf(launch)) && storage.Ledger(entryOf(launch)).Stars == 0) << launch;
    for (const int launch : {lastForgotten + 1, Launches - 1})
        EXPECT_FALSE(storage.Forgot(entryOf(launch)) || storage.Ledger(entryOf(launch)).Stars == 0) << launch;
    // Forgotten stays forgotten, also where an older copy of the preferences gives it again.
    storage.SetLedgers({{entryOf(3), {.Stars = 5}}});
    EXPECT_TRUE(storage.Forgot(entryOf(3)) && storage.Ledger(entryOf(3)).Stars == 0);
}

/// A document is the player's word: what it says was taken counts within the bounds of an amount, so that what the
/// device works out from it cannot wrap, and what it says was forgotten stays forgotten.
TEST_F(Inventory, WhatASavedDocumentSaysWasTakenCountsWithinBounds) {
    constexpr std::int64_t Most = game::AccountLedger::MostOfAnAmount;
    InventoryStorageSaveData saved{.Collection = {{"star", 5}}};
    saved.Ledgers = {{"40-0a", {.Stars = std::numeric_limits<std::int64_t>::min(), .Gems = 3}},
                     {"40-0b", {.Stars = std::numeric_limits<std::int64_t>::max()}},
                     {"20-0c", {.Stars = 4}},
                     {"30-0d", {.Stars = 6}}};
    saved.ForgottenUpTo = 0x20;
    storage.ApplySaveData(saved);
    EXPECT_EQ(storage.Ledger("40-0a").Stars, -Most);
    EXPECT_EQ(storage.Ledger("40-0a").Gems, 3);
    EXPECT_EQ(storage.SavedLedger("40-0b").Stars, Most);
    EXPECT_TRUE(storage.Forgot("20-0c") && storage.SavedForgot("20-0c"));
    EXPECT_EQ(storage.Ledger("20-0c").Stars, 0) << "a view that had not seen it forgotten saved it again";
    EXPECT_TRUE(storage.Forgot("0e")) << "the forms before stamps are older than any";
    EXPECT_FALSE(storage.Forgot("30-0d"));
    EXPECT_EQ(storage.Ledger("30-0d").Stars, 6);
}

/// Whatever a saved document says was forgotten, an entry can be stamped after it: past the latest stamp that an ID
/// names, the clock's time stands in its place, as the server keeps it.
TEST_F(Inventory, AnEntryCanBeStampedAfterWhatASavedDocumentForgot) {
    constexpr std::int64_t Latest = protocol::LatestLedgerStamp;
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {Latest - 1, Latest - 1},
        {Latest, WallClock::UnixSeconds()},
        {std::numeric_limits<std::int64_t>::max(), WallClock::UnixSeconds()},
    };
    for (const auto& [saved, kept] : cases) {
        storage.ApplySaveData({.ForgottenUpTo = saved});
        ASSERT_TRUE(storage.ForgottenUpTo()) << saved;
        EXPECT_GE(*storage.ForgottenUpTo(), kept) << saved;
        EXPECT_LT(*storage.ForgottenUpTo(), Latest) << saved;
        const std::string entry = game::AccountLedger::NewEntryId(*storage.ForgottenUpTo());
        EXPECT_FALSE(storage.Forgot(entry)) << saved << " " << entry;
    }
}

TEST_F(Inventory, ALocalItemLivesAndDiesWithItsLevel) {
    inventory.StorageSplit.Definitions.Add(&star, InventoryService::StorageType::Local);
    auto& level = GameObject::Create("Level").AddComponent<LocalInventoryStorage>();
    level.InjectDependencies();
    level.ApplySaveData({{{"star", 4}}});
    inventory.Add(star, 1);
    EXPECT_EQ(heard.front(), "load");
    EXPECT_EQ(level.GetBalance(star), 5);
    EXPECT_EQ(storage.GetBalance(star), 0);

    LeaveScene();
    EXPECT_THAT([&] { inventory.Count(star); }, ThrowsMessage<std::logic_error>(HasSubstr("No Local Inventory")));
}

TEST_F(Inventory, TheGamesWalletFollowsIt) {
    FenkWalletBridge::Install();
    const auto wallet = game::FenkWalletHook::Create();
    int changes = 0;
    const Subscription counting = wallet->Changed.SubscribeScoped([&] { ++changes; });
    EXPECT_TRUE(wallet->IsReady());

    wallet->Add(Currency::Star, -5);
    EXPECT_TRUE(wallet->TrySpend(Currency::Gem, 0));
    EXPECT_FALSE(wallet->TrySpend(Currency::Gem, 51));
    EXPECT_EQ(changes, 0);

    EXPECT_TRUE(wallet->TrySpend(Currency::Gem, 20));
    storage.ApplySaveData({{{"star", -3}}});
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(inventory.Count(gem), 30);
    EXPECT_EQ(wallet->Get(Currency::Star), 0);
}

TEST_F(Inventory, TheWalletDropsWhatNoStorageCanTake) {
    inventory.SetGlobalStorage(nullptr);
    FenkWalletBridge wallet;
    ExpectLog("[FenkWalletBridge] Dropped 25 Gem -- item 'gem' or the inventory storage is missing.");
    wallet.Add(Currency::Gem, 25);
    EXPECT_FALSE(wallet.IsReady());
    EXPECT_FALSE(wallet.CanAfford(Currency::Gem, 1));
}

} // namespace
} // namespace tendrio::app
