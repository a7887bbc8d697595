#include <nlohmann/json.hpp>

#include "app/ads/AdsService.h"
#include "app/config/BuildEnvironment.h"
#include "app/config/remote/RemoteConfigService.h"
#include "app/notifications/NotificationsService.h"
#include "app/shop/bridges/FenkShopBridge.h"
#include "app/shop/bridges/FenkWalletBridge.h"
#include "app/shop/inventory/InventoryService.h"
#include "app/shop/inventory/InventoryStorage.h"
#include "app/shop/items/ItemsService.h"
#include "app/shop/popups/ItemGainOverlays.h"
#include "app/startup/Level.h"
#include "game/core/level/Placement.h"
#include "game/core/services/AccountLedger.h"
#include "game/core/services/SaveKeys.h"
#include "platform/base/Files.h"
#include "platform/base/WallClock.h"
#include "platform/device/Device.h"
#include "platform/sdk/analytics/JournalAnalytics.h"
#include "platform/sdk/notifications/DesktopNotifications.h"
#include "platform/ui/text/Label.h"
#include "protocol/LedgerEntries.h"
#include "protocol/ValueJson.h"
#include "tests/fixtures/ledger/LedgerTexts.h"
#include "tests/play/AppTest.h"

namespace tendrio::app {
namespace {

using game::Currency;
using game::TendrioColor;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Shop : public AppTest {
protected:
    static const ItemDefinition& Item(const std::string& id) { return The<ItemsService>().Get(id); }
    static std::int64_t Balance(const std::string& id) { return The<InventoryService>().Count(Item(id)); }
    static void GivenBalance(const std::string& id, std::int64_t count) {
        The<InventoryService>().Set(Item(id), count);
    }

    std::int64_t SavedBalance(const std::string& id) {
        const cloud::Value inventory = Saved("global/global_inventory");
        for (const cloud::Value& entry : inventory["Collection"].Items()) {
            if (entry["ItemID"] == id) return entry["Value"].AsInteger().value();
        }
        return 0;
    }

    /// Adds one more section to the server's catalogue.
    void GivenProducts(std::string_view json) {
        cloud::Value catalogue = Cloud().Operator().Get("config/shop");
        catalogue.Field("Sections").AsList()->push_back(cloud::Map{{"Products", protocol::FromJson(json)}});
        Cloud().Operator().Set("config/shop", catalogue.Fields());
    }

    void GivenOfferUnderTest(const std::string& product) {
        Cloud().SetRemoteConfig(
            R"({"no_ads_product": {"value": "", "groups": [{"name": "B", "percent": 100, "value": ")" + product +
            R"("}]}})");
    }

    static bool Buy(std::string_view id) {
        ShopService& shop = The<ShopService>();
        return shop.Purchase(shop.GetProduct(id)).SetSource("test").Perform().IsSuccess();
    }

    /// What the next item-gain popup lists. It is closed afterwards.
    std::vector<std::string> Collect() {
        WaitUntilTappable("CollectButton");
        std::vector<std::string> rows;
        for (const Label* label : Find("ItemGainPopup/Bundles").GetComponentsInChildren<Label>()) {
            rows.push_back(ReplaceAll(ReplaceAll(label->Text(), "<color=#FFD75E>", ""), "</color>\n", " "));
        }
        TapWhenReady("CollectButton");
        Wait(0.3f);
        return rows;
    }

    /// As "event currency amount balance_before exchange_type".
    static std::vector<std::string> ReportedByTheShop() {
        std::vector<std::string> reports;
        for (const auto& entry : JsonJournal::Read(JournalAnalytics::File())) {
            if (!entry.value("event", "").starts_with("currency_")) continue;
            const auto& fields = entry["parameters"];
            if (fields["source"] != "shop") continue;
            reports.push_back(Format("{0} {1} {2} {3} {4}", entry.value("event", ""), fields.value("currency_type", ""),
                                     fields.value("amount", 0), fields.value("balance_before", 0),
                                     fields.value("exchange_type", "")));
        }
        return reports;
    }

    /// Plays a run to its end, and gives the stars that it brought.
    int EarnStars() {
        StartRun();
        PlaceStar(Sim(), {Sim().player.x, Sim().player.y}, 0);
        Wait(0.1f);
        Die();
        WaitUntilTappable("GameOverPanel/MenuButton");
        return Sim().starsCollected;
    }

    void RestartToMenu() {
        Restart();
        WaitUntilLoaded();
        WaitUntilTappable("EndlessCard");
    }
};

class Banking : public Shop {
protected:
    Banking() {
        options.tuning.revive.enabled = false;
        LaunchAppToMenu();
    }
    ~Banking() override {
        game::PlayerPrefsWalletService::SetHoldingForAccount(false);
        FenkWalletBridge::LookUpRecordsWith(nullptr);
    }
};

TEST_F(Banking, ARunsStarsReachTheInventoryDocumentAndOutlastARestart) {
    EXPECT_EQ(TextOf("GemsCount"), "50");
    const int stars = EarnStars();
    ASSERT_GT(stars, 0);
    EXPECT_EQ(SavedBalance("star"), stars);
    EXPECT_EQ(wallet.Get(Currency::Star), 0) << "the device's wallet is not the one in use";

    RestartToMenu();
    EXPECT_EQ(TextOf("StarsCount"), std::to_string(stars));
}

TEST_F(Banking, StarsEarnedWhileTheServerIsAwayAreNotLost) {
    Cloud().TakeDown();
    const int stars = EarnStars();
    ASSERT_GT(stars, 0);

    beforeStart = [this] { Cloud().BringBack(); };
    RestartToMenu();
    EXPECT_EQ(TextOf("StarsCount"), std::to_string(stars));
    EXPECT_EQ(SavedBalance("star"), stars);
}

TEST_F(Banking, OfflineTheMenuShowsTheAccountAndWhatIsSpentThereIsTakenFromItOnce) {
    WaitUntil("the player has a name", [&] { return Game().services.Leaderboard->HasUsername(); });
    const std::string name = Game().services.Leaderboard->Username();
    RestartOffline();
    EXPECT_EQ(TextOf("GemsCount"), "50") << "before the account ever gained anything";
    RestartApp();
    const int online = EarnStars();
    ASSERT_GT(online, 0);
    EXPECT_EQ(SavedBalance("star"), online);

    RestartOffline();
    EXPECT_EQ(TextOf("PlayerName"), name);
    EXPECT_EQ(TextOf("StarsCount"), std::to_string(online));
    EXPECT_EQ(TextOf("GemsCount"), "50");
    // Spent from the account's gems, never more than it has.
    EXPECT_TRUE(Game().services.Wallet->TrySpend(Currency::Gem, 30));
    EXPECT_FALSE(Game().services.Wallet->TrySpend(Currency::Gem, 21));
    const int alone = EarnStars();
    ASSERT_GT(alone, 0);
    TapWhenReady("GameOverPanel/MenuButton");
    WaitUntilTappable("EndlessCard");
    EXPECT_EQ(TextOf("StarsCount"), std::to_string(online + alone));
    EXPECT_EQ(TextOf("GemsCount"), "20");

    RestartApp();
    EXPECT_EQ(TextOf("PlayerName"), name);
    EXPECT_EQ(TextOf("StarsCount"), std::to_string(online + alone));
    EXPECT_EQ(TextOf("GemsCount"), "20");
    EXPECT_EQ(SavedBalance("gem"), 20);
    EXPECT_EQ(SavedBalance("star"), online + alone);

    // Taken once: neither a later launch nor a later game alone takes it again.
    RestartToMenu();
    EXPECT_EQ(SavedBalance("gem"), 20);
    EXPECT_EQ(SavedBalance("star"), online + alone);
    RestartOffline();
    EXPECT_EQ(TextOf("StarsCount"), std::to_string(online + alone));
    EXPECT_EQ(TextOf("GemsCount"), "20");
}

/// Offline, what is spent of the stars earned there leaves the device's own wallet too, which a game without the
/// account shows: once the account has the rest and the device forgets it, nothing of it stays behind there.
TEST_F(Banking, OfflineWhatIsSpentOfWhatWasEarnedThereLeavesTheDevicesWalletToo) {
    constexpr int Earned = 30, Spent = 20;
    const int online = EarnStars();
    ASSERT_GT(online, 0);
    EXPECT_EQ(SavedBalance("star"), online);
    const int own = Device::Prefs().GetInt(game::SaveKeys::KEY_STARS);

    RestartOffline();
    Game().services.Wallet->Add(Currency::Star, Earned);
    EXPECT_TRUE(Game().services.Wallet->TrySpend(Currency::Star, Spent));
    EXPECT_EQ(Game().services.Wallet->Get(Currency::Star), online + Earned - Spent);
    EXPECT_EQ(Device::Prefs().GetInt(game::SaveKeys::KEY_STARS), own + Earned - Spent);

    RestartApp();
    EXPECT_EQ(SavedBalance("star"), online + Earned - Spent);
    for (int launch = 0; launch < 2; ++launch) {
        RestartToMenu();
        EXPECT_EQ(SavedBalance("star"), online + Earned - Spent);
        EXPECT_EQ(TextOf("StarsCount"), std::to_string(online + Earned - Spent));
        EXPECT_EQ(Device::Prefs().GetInt(game::SaveKeys::KEY_STARS), own);
    }
    RestartOffline();
    EXPECT_EQ(TextOf("StarsCount"), std::to_string(online + Earned - Spent));
}

/// An account that an earlier build let grow to just below its document's limit takes earnings again, and however many
/// launches earn later, its document stays a small part of that limit while saves keep reaching it; an older copy of
/// the preferences brought back pays nothing twice, also for an entry that the account has long forgotten.
TEST_F(Banking, TheAccountTakesEarningsForALifetimeOfLaunches) {
    constexpr std::size_t MostOfADocument = 512 << 10;
    const std::string path = "users/" + The<AuthenticationService>().UserID() + "/global/global_inventory";
    const auto sizeOf = [&](const cloud::Value& document) { return path.size() + protocol::ToJson(document).size(); };
    GivenBalance("star", 13'000);
    Step(3);
    const std::int64_t stars = SavedBalance("star");
    ASSERT_EQ(stars, 13'000);
    // As an earlier build left it, an entry for each launch that earned, ten bytes or so below the limit.
    beforeStart = [&] {
        cloud::Value grown = Cloud().Operator().Get(path);
        constexpr std::size_t OfAnEntry = std::size(R"("1000000000000000":{"Gems":0,"Stars":1},)") - 1;
        const std::size_t launches = (MostOfADocument - 50 - sizeOf(grown)) / OfAnEntry;
        for (std::uint64_t launch = 0; launch < launches; ++launch)
            grown.Field("Ledgers").Field(fmt::format("{:016x}", 0x1000'0000'0000'0000 + launch)) =
                cloud::Map{{"Gems", 0}, {"Stars", 1}};
        ASSERT_LT(sizeOf(grown), MostOfADocument);
        ASSERT_GT(sizeOf(grown), MostOfADocument - 100);
        Cloud().Operator().Set(path, grown.Fields());
    };
    RestartToMenu();
    beforeStart = nullptr;

    Game().services.Wallet->Add(Currency::Star, 2);
    Game().services.Wallet->Add(Currency::Star, 5);
    Step(3);
    EXPECT_EQ(SavedBalance("star"), stars + 7);
    EXPECT_LT(sizeOf(Saved("global/global_inventory")), MostOfADocument / 2);
    // A copy of the preferences that still owes this launch's entry, which the account has taken in.
    const std::filesystem::path prefs = DataPath() / "preferences.json";
    const game::AccountLedger ledger = game::AccountLedger::Parse(Device::Prefs().GetString(game::AccountLedger::Key));
    ASSERT_EQ(ledger.entries.size(), 1u);
    const std::string entry = ledger.entries[0].id;
    const std::string older = ReadFile(prefs).value();

    // What 20,000 launches after it leave the account with, the first of them as this one's last gain.
    GlobalInventoryStorage& storage = *The<InventoryService>().GlobalStorage();
    const std::int64_t made = protocol::StampOfLedgerEntry(entry);
    for (int launch = 1; launch < 20'000; ++launch)
        storage.SetLedgers({{fmt::format("{:x}-{:08x}", made + launch, launch), {.Stars = 3}}});
    Game().services.Wallet->Add(Currency::Star, 1);
    Step(3);
    const cloud::Value after = Saved("global/global_inventory");
    EXPECT_EQ(SavedBalance("star"), stars + 8);
    EXPECT_LT(sizeOf(after), MostOfADocument / 2);
    EXPECT_GE(after["ForgottenUpTo"].AsInteger().value_or(0), made) << "this launch's entry is forgotten";

    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(fmt::format("brought back, time {}", time + 1));
        WriteFileAtomically(prefs, older);
        RestartToMenu();
        EXPECT_EQ(TextOf("StarsCount"), std::to_string(stars + 8));
        EXPECT_EQ(SavedBalance("star"), stars + 8);
    }
    Game().services.Wallet->Add(Currency::Star, 4);
    Step(3);
    EXPECT_EQ(SavedBalance("star"), stars + 12);
    EXPECT_LT(sizeOf(Saved("global/global_inventory")), MostOfADocument / 2);
}

/// What a device holds that the account never took reaches it once, whatever the clocks said, though the account has
/// forgotten past its stamp, as one that pruned once after another device's launches has: with the device's clock
/// behind, after the device was away, past a stamp that a clock ahead left, under the IDs of an older build, past the
/// latest stamp that an ID names, and for a lifetime of launches, under one new entry. The device's own wallet keeps it
/// until the account has it for good.
TEST_F(Banking, WhatTheDeviceHoldsReachesAnAccountThatForgotPastIt) {
    constexpr std::int64_t Stars = 2512, Gems = 50, Kept = 2250, Day = 24 * 3600;
    using namespace std::chrono_literals;
    const std::string user = The<AuthenticationService>().UserID(), path = "users/" + user + "/global/global_inventory";
    struct Case {
        const char* what;
        std::chrono::seconds clock;
        /// Of the time at which the device comes back.
        std::int64_t forgottenAfter;
        std::int64_t stars, gems;
        /// Held as an older build or a lifetime left it, rather than earned alone.
        std::string ledger;
    };
    // What a device held at each of 20,000 launches made with a clock behind, all of which the account forgot.
    constexpr int Launches = 20'000;
    std::string lifetime;
    for (int launch = 0; launch < Launches; ++launch)
        lifetime += fmt::format("{}held {:x}-{:08x} 1 0", launch ? " " : "", 0x5000'0000 + launch, launch);
    const Case cases[] = {
        {"a clock 500 days behind", -500 * 24h, -Day, 4, 0},
        {"forgotten past the run while the device was away", 0s, 10, 2, 1},
        {"a clock ahead left what was forgotten 400 days ahead", 0s, 400 * Day, 3, 0},
        {"the IDs of an older build", 0s, -Day, 7, 0, "held 5f3a9c01d2 4 0 held 77aa0183 3 0"},
        {"past the latest stamp", 0s, std::numeric_limits<std::int64_t>::max(), 5, 1},
        {"20,000 launches behind", 0s, -Day, Launches, 0, lifetime},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        constexpr std::size_t MostOfADocument = 512 << 10;
        const int own = Device::Prefs().GetInt(game::SaveKeys::KEY_STARS);
        const int ownGems = Device::Prefs().GetInt(game::SaveKeys::KEY_GEMS);
        if (!test.ledger.empty()) {
            Device::Prefs().SetString(game::AccountLedger::Key, fmt::format("ledger {} {}", user, test.ledger));
            Device::Prefs().SetInt(game::SaveKeys::KEY_STARS, own + static_cast<int>(test.stars));
            Device::Prefs().Save();
        } else {
            WallClock::Set(WallClock::Now() + test.clock);
            RestartOffline();
            Game().services.Wallet->Add(Currency::Star, test.stars);
            Game().services.Wallet->Add(Currency::Gem, test.gems);
            WallClock::Set(WallClock::Now() - test.clock);
        }
        // An account that forgot up to that, with the entries that it kept after.
        beforeStart = [&] {
            const std::int64_t back = WallClock::UnixSeconds();
            const std::int64_t upTo = SaturatingAdd(back, test.forgottenAfter);
            cloud::Map ledgers;
            for (std::int64_t entry = 1; entry <= Kept; ++entry) {
                ledgers.emplace(fmt::format("{:x}-{:08x}", std::min(upTo, back) + entry, entry),
                                cloud::Map{{"Gems", 0}, {"Stars", 1}});
            }
            Cloud().Operator().Set(path, {{"Collection", cloud::List{cloud::Map{{"ItemID", "gem"}, {"Value", Gems}},
                                                                     cloud::Map{{"ItemID", "star"}, {"Value", Stars}}}},
                                          {"Ledgers", std::move(ledgers)},
                                          {"ForgottenUpTo", upTo}});
        };
        RestartApp();
        beforeStart = nullptr;
        Step(3);
        EXPECT_EQ(SavedBalance("star"), Stars + test.stars);
        EXPECT_EQ(SavedBalance("gem"), Gems + test.gems);
        const cloud::Value saved = Saved("global/global_inventory");
        EXPECT_LT(saved["ForgottenUpTo"].AsInteger().value_or(0), protocol::LatestLedgerStamp);
        EXPECT_LT(protocol::ToJson(saved).size(), MostOfADocument / 2);
        EXPECT_LE(game::AccountLedger::Parse(Device::Prefs().GetString(game::AccountLedger::Key)).entries.size(), 3u)
            << "what the account forgot goes to it under one entry";
        // Once, and then forgotten by the device, with what its own wallet held for it.
        for (int launch = 0; launch < 2; ++launch) {
            RestartToMenu();
            EXPECT_EQ(SavedBalance("star"), Stars + test.stars);
            EXPECT_EQ(SavedBalance("gem"), Gems + test.gems);
        }
        EXPECT_EQ(Device::Prefs().GetInt(game::SaveKeys::KEY_STARS), own);
        EXPECT_EQ(Device::Prefs().GetInt(game::SaveKeys::KEY_GEMS), ownGems);
        EXPECT_EQ(game::AccountLedger::Parse(Device::Prefs().GetString(game::AccountLedger::Key)).Held(),
                  (std::array<std::int64_t, 2>{}));
        // A gain made with the account reaches it too.
        Game().services.Wallet->Add(Currency::Star, 1);
        Step(3);
        EXPECT_EQ(SavedBalance("star"), Stars + test.stars + 1);
        RestartToMenu();
        EXPECT_EQ(SavedBalance("star"), Stars + test.stars + 1);
    }
}

/// Saves what another device's launches leave the account with, each entry newer than all before: the server forgets
/// the oldest of what it took, and records what it forgets.
void LaunchesElsewhere(GlobalInventoryStorage& storage, int launches) {
    const std::int64_t now = WallClock::UnixSeconds();
    std::map<std::string, InventoryStorageSaveData::LedgerEntry> entries;
    for (int launch = 0; launch < launches; ++launch)
        entries.emplace(fmt::format("{:x}-{:08x}", now - launches + launch, 0xe15e'0000 + launch),
                        InventoryStorageSaveData::LedgerEntry{.Stars = 1});
    storage.SetLedgers(entries);
    storage.OnSaveDirty.Invoke();
}

/// A fixture's text, for this account and with the IDs of entries that this build made.
std::string Filled(std::string_view fixture, const std::string& user, const std::string& given = "",
                   const std::string& held = "") {
    return ReplaceAll(ReplaceAll(ReplaceAll(std::string(fixture), "{account}", user), "{given}", given), "{held}",
                      held);
}

/// A folder that the build before `sent` played on, or the one that kept it inline, whose account forgot past its
/// entries, as one does after another device's 2,250 launches: this build reads them as those builds meant them, on a
/// server that kept no records of what the account took, on this one after such a server had forgotten past them, and
/// on this one, which recorded them as it forgot them. What the build before gave was taken in full; what either build
/// held and the account never took reaches it once; what the build with `sent` inline gave beyond what it sent reaches
/// it too.
TEST_F(Banking, WhatTheBuildsBeforeWroteIsReadAsTheyMeantItOnceTheAccountForgotIt) {
    constexpr std::int64_t Stars = 2512, Gems = 50, Kept = 2250;
    const std::string user = The<AuthenticationService>().UserID(), path = "users/" + user + "/global/global_inventory";
    struct Case {
        const char* what;
        const char* fixture;
        std::int64_t held, heldGems;
        /// What the account took of the given entry, and what arrives at it.
        std::int64_t taken, stars, gems;
    };
    const Case cases[] = {
        {"given taken, then held alone, on the build before", fixtures::GivenTakenThenHeldOffline, 1, 1, 4, 1, 1},
        {"sent inline, in part", fixtures::InlineSentInPart, 1, 0, 1, 3, 0},
    };
    enum class Server { KeptNoRecords, ThisOneSinceOneThatKeptNone, ThisOne, OneThatKeptNoneSinceThisOne };
    const std::pair<Server, const char*> servers[] = {
        {Server::KeptNoRecords, "a server that kept no records"},
        {Server::ThisOneSinceOneThatKeptNone, "this server, since one that kept no records forgot them"},
        {Server::ThisOne, "this server, which forgot them"},
        {Server::OneThatKeptNoneSinceThisOne,
         "a server that kept no records, which forgot them after this one, with what this one said it knew"},
    };
    for (const auto& [server, where] : servers) {
        for (const Case& test : cases) {
            SCOPED_TRACE(fmt::format("{}, on {}", test.what, where));
            const int own = Device::Prefs().GetInt(game::SaveKeys::KEY_STARS);
            const int ownGems = Device::Prefs().GetInt(game::SaveKeys::KEY_GEMS);
            // The account's records outlast each case: its entries are named anew on each server.
            const std::string text =
                ReplaceAll(Filled(test.fixture, user), "-", fmt::format("-{}", static_cast<int>(server)));
            const auto ledger = game::AccountLedger::Parse(text);
            const auto given = std::ranges::find(ledger.entries, false, &game::AccountLedger::Entry::held);
            ASSERT_NE(given, ledger.entries.end());
            // The account as it was before the device was away, with what it took of the given entry.
            const std::int64_t now = WallClock::UnixSeconds();
            cloud::Map ledgers;
            for (std::int64_t entry = 1; entry <= Kept; ++entry)
                ledgers.emplace(fmt::format("{:x}-{:08x}", now - Kept + entry, entry),
                                cloud::Map{{"Gems", 0}, {"Stars", 1}});
            if (server == Server::ThisOne) ledgers.emplace(given->id, cloud::Map{{"Gems", 0}, {"Stars", test.taken}});
            cloud::Map inventory{{"Collection", cloud::List{cloud::Map{{"ItemID", "gem"}, {"Value", Gems}},
                                                            cloud::Map{{"ItemID", "star"}, {"Value", Stars}}}},
                                 {"Ledgers", std::move(ledgers)}};
            // An older server forgot them, and kept nothing of what it took.
            if (server != Server::ThisOne) inventory.emplace("ForgottenUpTo", now - Kept);
            if (server == Server::OneThatKeptNoneSinceThisOne) {
                // As the game saved them there: this one knew its records up to a stamp before these entries.
                inventory.emplace("LedgersKnownSince", -1);
                inventory.emplace("LedgersKnownUpTo", protocol::StampOfLedgerEntry(given->id) - 1);
            }
            Device::Prefs().DeleteKey(game::AccountLedger::FullKey);
            Device::Prefs().DeleteKey(game::AccountLedger::Key);
            Device::Prefs().Save();
            beforeStart = [&] { Cloud().Operator().Set(path, inventory); };
            if (server == Server::ThisOneSinceOneThatKeptNone || server == Server::ThisOne) {
                // Another device's launches on this server: it forgets the given entry now, if it has not already.
                RestartToMenu();
                beforeStart = nullptr;
                LaunchesElsewhere(*The<InventoryService>().GlobalStorage(), protocol::LedgerEntriesKept / 10 + 2);
                Step(3);
                const cloud::Value forgot = Saved("global/global_inventory");
                ASSERT_GE(forgot["ForgottenUpTo"].AsInteger().value_or(0), protocol::StampOfLedgerEntry(given->id));
                ASSERT_TRUE(forgot["LedgersKnownUpTo"].AsInteger());
                ASSERT_EQ(SavedBalance("star"), Stars);
            }
            // As that build left the folder: its key alone, and what it held in the device's wallet too.
            Device::Prefs().SetString(game::AccountLedger::Key, text);
            Device::Prefs().SetInt(game::SaveKeys::KEY_STARS, own + static_cast<int>(test.held));
            Device::Prefs().SetInt(game::SaveKeys::KEY_GEMS, ownGems + static_cast<int>(test.heldGems));
            Device::Prefs().Save();
            RestartToMenu();
            beforeStart = nullptr;
            WaitUntil("what the account never took arrives", [&] {
                return SavedBalance("star") >= Stars + test.stars && SavedBalance("gem") >= Gems + test.gems;
            });
            SCOPED_TRACE(fmt::format("the account's {} stars, {} gems; the device earned {}, {} that it lacked",
                                     SavedBalance("star"), SavedBalance("gem"), test.stars, test.gems));
            EXPECT_EQ(SavedBalance("star"), Stars + test.stars);
            EXPECT_EQ(SavedBalance("gem"), Gems + test.gems);
            for (int launch = 0; launch < 2; ++launch) {
                RestartToMenu();
                WaitUntil("the device forgets what the account took", [&] {
                    return game::AccountLedger::Read(Device::Prefs()).Held() == std::array<std::int64_t, 2>{};
                });
                EXPECT_EQ(SavedBalance("star"), Stars + test.stars);
                EXPECT_EQ(SavedBalance("gem"), Gems + test.gems);
            }
            EXPECT_EQ(Device::Prefs().GetInt(game::SaveKeys::KEY_STARS), own);
            EXPECT_EQ(Device::Prefs().GetInt(game::SaveKeys::KEY_GEMS), ownGems);
        }
    }
}

/// This build gives and holds, the build before `sent` plays alone on the same folder and writes its key over, and
/// this build comes back: what the build before spent of what was held is neither paid nor lost, what it held arrives,
/// and what this build gave is not given again.
TEST_F(Banking, WhatTheBuildBeforeWroteOverThisBuildsLedgerIsNeitherLostNorPaidTwice) {
    const std::string user = The<AuthenticationService>().UserID();
    const std::int64_t stars = Game().services.Wallet->Get(Currency::Star);
    const std::int64_t gems = Game().services.Wallet->Get(Currency::Gem);
    Game().services.Wallet->Add(Currency::Star, 4);
    Step(3);
    const std::string given = game::AccountLedger::Read(Device::Prefs()).entries.at(0).id;
    RestartOffline();
    Game().services.Wallet->Add(Currency::Star, 2);
    Game().services.Wallet->Add(Currency::Gem, 1);
    std::string held;
    for (const auto& entry : game::AccountLedger::Read(Device::Prefs()).entries)
        if (entry.held) held = entry.id;
    ASSERT_FALSE(held.empty());
    // What the build before did alone: a star spent of what was held, 3 held under its own entry.
    Device::Prefs().SetString(game::AccountLedger::Key, Filled(fixtures::OverThisBuildsFolder, user, given, held));
    Device::Prefs().SetInt(game::SaveKeys::KEY_STARS, Device::Prefs().GetInt(game::SaveKeys::KEY_STARS) - 1 + 3);
    Device::Prefs().Save();

    RestartApp();
    Step(3);
    // Earned 4 + 2 + 3 stars and a gem, spent one of those stars.
    SCOPED_TRACE(fmt::format("the account's {} stars, {} gems, from {} and {}", SavedBalance("star"),
                             SavedBalance("gem"), stars, gems));
    EXPECT_EQ(SavedBalance("star"), stars + 8);
    EXPECT_EQ(SavedBalance("gem"), gems + 1);
    RestartToMenu();
    EXPECT_EQ(SavedBalance("star"), stars + 8);
    EXPECT_EQ(SavedBalance("gem"), gems + 1);
    EXPECT_EQ(game::AccountLedger::Read(Device::Prefs()).Held(), (std::array<std::int64_t, 2>{}));
}

/// A look-up of the server's lifetime records that cannot reach it, in place of the server's answer.
struct UnreadableRecords {
    static int& Asked() {
        static int asked = 0;
        return asked;
    }
    static Task<cloud::QuerySnapshot> Page(cloud::Query query) {
        ++Asked();
        EXPECT_EQ(query.field, "Seq");
        EXPECT_THAT(query.collection, testing::EndsWith("/ledgerTaken"));
        throw cloud::CloudError(cloud::ErrorCode::Unavailable, "the server cannot be reached");
        co_return {};
    }
};

/// An account with a lifetime of launches takes what the device owes under thousands of entries in one settling, and
/// then forgets them all; the copy of the preferences from before it took them comes back. By the server's own records
/// of what it took, nothing is paid twice, under stamped IDs and those of the builds before stamps alike, while an
/// entry that it never took reaches it once; a look-up that fails pays nothing meanwhile.
TEST_F(Banking, AnOlderCopyPaysNothingTwiceOnceTheAccountForgotWhatItTook) {
    constexpr int Launches = 6'899, Lost = 2;
    const std::filesystem::path prefs = DataPath() / "preferences.json";
    struct Case {
        const char* what;
        std::function<std::string(int)> id;
        /// A gain that was lost on the way: the copy holds it, the account never took it.
        const char* lost;
    };
    const Case cases[] = {
        {"stamped IDs", [](int launch) { return fmt::format("{:x}-{:08x}", 0x5000'0000 + launch, launch); },
         "5fff0000-0000000f"},
        {"the IDs before stamps", [](int launch) { return fmt::format("{:010x}", 0xa000'0000 + launch); },
         "5fff0001-0000001f"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const int own = Device::Prefs().GetInt(game::SaveKeys::KEY_STARS);
        const std::int64_t stars = SavedBalance("star");
        // What the device held at each launch, a star each, as this build keeps it before a settling, and the gain
        // that was lost on the way since.
        const std::string LostEntry = test.lost;
        game::AccountLedger owed = game::AccountLedger::Read(Device::Prefs());
        for (int launch = 0; launch < Launches; ++launch)
            owed.entries.push_back({.id = test.id(launch), .amounts = {1, 0}, .held = true});
        owed.entries.push_back({.id = LostEntry, .amounts = {Lost, 0}, .held = true});
        owed.Write(Device::Prefs());
        Device::Prefs().SetInt(game::SaveKeys::KEY_STARS, own + Launches + Lost);
        Device::Prefs().Save();
        const std::string older = ReadFile(prefs).value();
        owed.Forget(LostEntry);
        owed.Write(Device::Prefs());
        Device::Prefs().SetInt(game::SaveKeys::KEY_STARS, own + Launches);
        Device::Prefs().Save();
        RestartToMenu();
        WaitUntil("the account takes what the device held", [&] { return SavedBalance("star") >= stars + Launches; });
        ASSERT_EQ(SavedBalance("star"), stars + Launches);
        RestartToMenu();
        WaitUntil("the device forgets what the account took",
                  [&] { return Device::Prefs().GetInt(game::SaveKeys::KEY_STARS) == own; });

        // Another device's launches make the account forget them all, as its server records.
        LaunchesElsewhere(*The<InventoryService>().GlobalStorage(), protocol::LedgerEntriesKept);
        Step(3);
        const cloud::Value forgot = Saved("global/global_inventory");
        ASSERT_GE(forgot["ForgottenUpTo"].AsInteger().value_or(0), protocol::StampOfLedgerEntry(LostEntry));
        ASSERT_EQ(SavedBalance("star"), stars + Launches);

        WriteFileAtomically(prefs, older);
        FenkWalletBridge::LookUpRecordsWith(UnreadableRecords::Page);
        UnreadableRecords::Asked() = 0;
        RestartToMenu();
        WaitUntil("the records are asked for", [] { return UnreadableRecords::Asked() > 0; });
        Step(3);
        EXPECT_EQ(SavedBalance("star"), stars + Launches) << "nothing while the records cannot be read";
        FenkWalletBridge::LookUpRecordsWith(nullptr);
        RestartToMenu();
        // What was lost arrives in the same settling that would pay the rest again.
        WaitUntil("what was lost arrives", [&] { return SavedBalance("star") >= stars + Launches + Lost; });
        SCOPED_TRACE(
            fmt::format("the account's {} stars; the device earned {}", SavedBalance("star"), stars + Launches + Lost));
        EXPECT_EQ(SavedBalance("star"), stars + Launches + Lost);
        EXPECT_EQ(The<InventoryService>().GlobalStorage()->GetSaveData().Ledgers.count(LostEntry), 1u)
            << "what was lost is saved under its own ID for the server to record";

        // The server recorded it; every entry is forgotten by the device, and what its wallet held with them.
        for (int launch = 0; launch < 2; ++launch) {
            RestartToMenu();
            WaitUntil("the device forgets what the account took",
                      [&] { return game::AccountLedger::Read(Device::Prefs()).Held()[0] == 0; });
            EXPECT_EQ(SavedBalance("star"), stars + Launches + Lost);
        }
        EXPECT_EQ(Device::Prefs().GetInt(game::SaveKeys::KEY_STARS), own);
        EXPECT_EQ(game::AccountLedger::Read(Device::Prefs()).Held(), (std::array<std::int64_t, 2>{}));
    }
}

/// The account took what the device held and forgot it, and the device saves again while the server is away, so that
/// its pending save lays over the document that the next launch reads, as the device's cache does; an older copy of the
/// preferences comes back meanwhile. What the game saved still tells for which stamps the server keeps records, so
/// nothing is paid twice once the server is back.
TEST_F(Banking, AnOlderCopyPutBackWhileASaveWaitsForTheServerPaysNothingTwice) {
    constexpr int Held = 3;
    const std::filesystem::path prefs = DataPath() / "preferences.json";
    const int own = Device::Prefs().GetInt(game::SaveKeys::KEY_STARS);
    const std::int64_t stars = SavedBalance("star");
    game::AccountLedger owed = game::AccountLedger::Read(Device::Prefs());
    for (int launch = 0; launch < Held; ++launch)
        owed.entries.push_back(
            {.id = fmt::format("{:x}-{:08x}", 0x5000'0000 + launch, launch), .amounts = {1, 0}, .held = true});
    owed.Write(Device::Prefs());
    Device::Prefs().SetInt(game::SaveKeys::KEY_STARS, own + Held);
    Device::Prefs().Save();
    const std::string older = ReadFile(prefs).value();
    RestartToMenu();
    WaitUntil("the account takes what the device held", [&] { return SavedBalance("star") >= stars + Held; });
    RestartToMenu();
    LaunchesElsewhere(*The<InventoryService>().GlobalStorage(), protocol::LedgerEntriesKept);
    Step(3);
    const cloud::Value forgot = Saved("global/global_inventory");
    ASSERT_GE(forgot["ForgottenUpTo"].AsInteger().value_or(0), 0x5000'0000 + Held);
    ASSERT_TRUE(forgot["LedgersKnownUpTo"].AsInteger());
    ASSERT_EQ(SavedBalance("star"), stars + Held);

    Cloud().TakeDown();
    The<InventoryService>().GlobalStorage()->OnSaveDirty.Invoke();
    Step(3);
    ASSERT_GT(cloud::Default().Documents().PendingSaveCount(), 0u);
    WriteFileAtomically(prefs, older);
    beforeStart = [this] { Cloud().BringBack(); };
    RestartToMenu();
    beforeStart = nullptr;
    WaitUntil("the device forgets what the account took, or pays it again", [&] {
        return game::AccountLedger::Read(Device::Prefs()).Held() == std::array<std::int64_t, 2>{} ||
               SavedBalance("star") > stars + Held;
    });
    EXPECT_EQ(SavedBalance("star"), stars + Held);
    RestartToMenu();
    EXPECT_EQ(SavedBalance("star"), stars + Held);
    EXPECT_EQ(Device::Prefs().GetInt(game::SaveKeys::KEY_STARS), own);
}

TEST_F(Banking, ALevelsOwnItemsAreSavedWithItAndComeBackWhenItIsLoadedAgain) {
    The<InventoryService>().StorageSplit.Definitions.Add(&Item("cash"), InventoryService::StorageType::Local);
    GivenBalance("cash", 12);
    Step();
    EXPECT_EQ(SavedBalance("cash"), 0);

    const Handle<LocalInventoryStorage> before = The<Level>().GetComponent<LocalInventoryStorage>();
    The<LevelsService>().Reload();
    WaitUntil("the level is gone", [&] { return !before; });
    WaitUntilLoaded();
    EXPECT_EQ(Balance("cash"), 12);
}

TEST_F(Shop, AGameThatOpensOnItsSplashBanksItsStarsOnTheDevice) {
    GivenScriptedServices();
    options.tuning.revive.enabled = false;
    save.SetIntroSeen(true);
    save.SetTutorialDone(true);
    LaunchFromTheStart();
    const int stars = EarnStars();
    ASSERT_GT(stars, 0);
    EXPECT_EQ(wallet.Get(Currency::Star), stars) << "without the backend there is no inventory to keep them";

    Restart();
    WaitUntilTappable("EndlessCard");
    EXPECT_EQ(TextOf("StarsCount"), std::to_string(stars));
}

TEST_F(Shop, TheNoAdsPackIsPaidOnceFliesInItsRewardsAndEndsTheInterstitials) {
    LaunchAppToMenu();
    GivenBalance("gem", 450);
    WaitUntil("an interstitial is ready", [&] { return Game().services.Ads->InterstitialReady(); });
    TapWhenReady("MenuPanel/NoAds");
    WaitUntilTappable("NoAdsOfferPanel/BuyButton");
    EXPECT_THAT(TextOf("NoAdsOfferPanel/BuyButton"), HasSubstr("200 Gems"));
    TapWhenReady("NoAdsOfferPanel/BuyButton");

    WaitUntilShowing("StarsCount");
    EXPECT_EQ(TextOf("StarsCount"), "0") << "the stars are still in the air";
    EXPECT_EQ(TextOf("GemsCount"), "250");
    WaitUntilShowing("RewardSkin");
    WaitUntil("the stars have landed", [&] { return TextOf("StarsCount") == "2000"; });
    EXPECT_FALSE(IsShowing("MenuPanel/NoAds"));
    EXPECT_FALSE(IsShowing("CollectButton"));
    EXPECT_TRUE(save.IsSkinUnlocked(TendrioColor::Silver));
    EXPECT_FALSE(Game().services.Ads->InterstitialReady());
    EXPECT_TRUE(Game().services.Ads->RewardedReady());
    EXPECT_THAT(ReportedByTheShop(),
                ElementsAre("currency_gained star 2000 0 no_ads_tendrio", "currency_spent gem 200 450 no_ads_tendrio"));

    RestartToMenu();
    EXPECT_FALSE(IsShowing("MenuPanel/NoAds"));
    std::vector<bool> answers;
    Game().services.Shop->BuyNoAds("again", [&](bool bought) { answers.push_back(bought); });
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_EQ(SavedBalance("gem"), 250);
    EXPECT_EQ(SavedBalance("no_ads_token"), 1);
    EXPECT_EQ(Saved("global/shop")["InGamePurchaseCount"], 1);
    EXPECT_EQ(The<ShopService>().Progress().InGamePurchaseCount, 1);
    EXPECT_EQ(LogCount("is no product that grants No Ads"), 0);
}

TEST_F(Shop, WithTooFewGemsThePlayerIsToldAndNothingChanges) {
    LaunchAppToMenu();
    ExpectLog("Can't Afford Product");
    TapWhenReady("MenuPanel/NoAds");
    TapWhenReady("NoAdsOfferPanel/BuyButton");
    EXPECT_EQ(DismissPopup(), "You can't afford that yet.");

    WaitUntilTappable("NoAdsOfferPanel/BuyButton");
    EXPECT_EQ(Balance("gem"), 50);
    EXPECT_FALSE(save.IsSkinUnlocked(TendrioColor::Silver));
    EXPECT_TRUE(Saved("global/global_inventory").IsNull());
    EXPECT_TRUE(Saved("global/shop").IsNull());
    EXPECT_THAT(ReportedByTheShop(), IsEmpty());
}

TEST_F(Shop, BeforeTheStartUpHasEndedTheOfferShowsAndCannotBeBought) {
    LaunchApp();
    const auto shop = game::FenkShopHook::Create();
    int changes = 0;
    const Subscription counting = shop->Changed.SubscribeScoped([&] { ++changes; });
    std::vector<bool> answers;
    shop->BuyNoAds("early", [&](bool bought) { answers.push_back(bought); });
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_TRUE(shop->NoAdsOffered());
    EXPECT_EQ(shop->NoAdsPrice(), std::nullopt);

    WaitUntil("the start-up has ended", [] { return The<BackendService>().IsInitialized(); });
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(shop->NoAdsPrice(), "200 Gems");
}

TEST_F(Shop, TheRemoteParameterChoosesTheOfferAndSeeingItCountsAsExposure) {
    GivenProducts(R"([{"ID": "trial", "Visible": true, "Costs": ["gem : 10", "star : 1500"],
                       "Gains": ["star : 500", "no_ads_token", "gem : 20", "star : 100"],
                       "Unlocks": ["premium_pack", " ", "nope", "skin_green ", "skin_blue"]}])");
    GivenOfferUnderTest("trial");
    LaunchAppToMenu();
    const game::IShopService& shop = *Game().services.Shop;
    EXPECT_EQ(shop.NoAdsPrice(), "10 Gems + 1,500 Stars");
    EXPECT_EQ(shop.NoAdsReward(Currency::Star), 600);
    EXPECT_EQ(shop.NoAdsReward(Currency::Gem), 20);
    ExpectLog("Product (trial) Unlocks Unknown Item (nope), Skipped");
    EXPECT_EQ(shop.TryGetNoAdsSkin(), TendrioColor::Green);

    const auto& parameter = *The<RemoteConfigService>().NoAdsProduct;
    EXPECT_EQ(parameter.Checkpoint().Type, RemoteTestingStageType::Assigned);
    TapWhenReady("MenuPanel/NoAds");
    EXPECT_EQ(parameter.Checkpoint().Type, RemoteTestingStageType::Exposed);
}

TEST_F(Shop, AParameterThatNamesNoFittingProductWarnsOnceAndOffersThePack) {
    GivenOfferUnderTest("gem_small");
    LaunchAppToMenu();
    TapWhenReady("MenuPanel/NoAds");
    EXPECT_EQ(Game().services.Shop->NoAdsReward(Currency::Star), 1000);
    EXPECT_EQ(LogCount("'gem_small' is no product that grants No Ads; offering 'no_ads_pack'"), 1);
    EXPECT_EQ(The<RemoteConfigService>().NoAdsProduct->Checkpoint().Type, RemoteTestingStageType::Assigned);
}

TEST_F(Shop, GainsAreShownOnePopupAtATimeAndOneTimeItemsAloneGetNone) {
    GivenProducts(R"([{"ID": "skin", "Visible": true, "Gains": ["skin_yellow"]},
                      {"ID": "nothing", "Visible": true, "Costs": ["gem : 1"]}])");
    LaunchAppToMenu();
    GivenBalance("gem", 500);
    for (const char* product : {"skin", "nothing", "premium_pack", "cash_small"}) EXPECT_TRUE(Buy(product)) << product;

    EXPECT_THAT(Collect(), ElementsAre("Premium Pack", "+5K Stars", "+250 Cash"));
    EXPECT_THAT(Collect(), ElementsAre("+100 Cash"));
    EXPECT_FALSE(IsShowing("CollectButton"));
    EXPECT_EQ(Balance("skin_yellow"), 1) << "an unlock that is owned is not granted again";
    EXPECT_EQ(Balance("gem"), 89);

    const ShopService& shop = The<ShopService>();
    EXPECT_FALSE(shop.CanPurchase(*shop.PremiumPack()));
    EXPECT_TRUE(shop.OwnsUnlocks(*shop.PremiumPack()));
    EXPECT_FALSE(shop.OwnsUnlocks(shop.GetProduct("cash_small")));
}

/// The stars of a product and of an opened notification reach the account once, as a run's do, and so do the items
/// and skins that the product grants, so that a second device that saves the balances from a view of before them, with
/// a gain of its own, leaves the player with both.
TEST_F(Shop, GainsOfProductsAndNotificationsOutlastASaveFromAnOlderView) {
    const BuildEnvironmentOverride development(BuildEnvironmentType::Development);
    constexpr int Gift = 40, Reward = 7, OnTheOther = 3;
    GivenProducts(R"([{"ID": "gift", "Visible": true, "Gains": ["star : 40", "gem : 2", "no_ads_token"],
                       "Unlocks": ["skin_green"]},
                      {"ID": "trade", "Visible": true, "Costs": ["no_ads_token"], "Gains": ["star : 1"]}])");
    LaunchAppToMenu();
    GivenBalance("gem", 60);
    Step(3);
    const std::string path = "users/" + The<AuthenticationService>().UserID() + "/global/global_inventory";
    cloud::Value older = Saved("global/global_inventory");
    const std::int64_t stars = SavedBalance("star"), gems = SavedBalance("gem");

    EXPECT_TRUE(Buy("gift"));
    The<NotificationsService>().TestFire({.Title = "Test"}, std::chrono::seconds(1), {{Item("star"), Reward}});
    Wait(1.1f);
    DesktopNotifications::Instance().Click(*DesktopNotifications::Instance().Delivered().at(0).notification.Identifier);
    Step(3);
    EXPECT_EQ(SavedBalance("star"), stars + Gift + Reward);
    ASSERT_EQ(SavedBalance("skin_green"), 1);
    ASSERT_EQ(SavedBalance("no_ads_token"), 1);
    const auto holds = [](const cloud::Value& inventory, const char* item) {
        const auto isOf = [&](const cloud::Value& balance) { return balance["ItemID"] == item; };
        return std::ranges::any_of(inventory["Collection"].Items(), isOf);
    };
    ASSERT_FALSE(holds(older, "skin_green") || holds(older, "no_ads_token"));

    // The other device's view, which never saw them, with a gain of its own.
    ASSERT_TRUE(older["Collection"].AsList());
    bool hadStars = false;
    for (cloud::Value& balance : *older.Field("Collection").AsList()) {
        if (balance["ItemID"] != "star") continue;
        balance.Field("Value") = stars + OnTheOther;
        hadStars = true;
    }
    if (!hadStars) older.Field("Collection").AsList()->push_back(cloud::Map{{"ItemID", "star"}, {"Value", OnTheOther}});
    older.Field("Ledgers").Field("6000000a-0b0b0b0b") = cloud::Map{{"Stars", OnTheOther}, {"Gems", 0}};
    const auto saveOnTheOther = [&] {
        const auto other = Cloud().NewClient(TestCloud::MainDevice);
        Host().Await(other->Auth().SignInAnonymously());
        Host().Await(other->Documents().Set(path, older.Fields()));
    };
    saveOnTheOther();
    EXPECT_EQ(SavedBalance("star"), stars + Gift + Reward + OnTheOther);
    EXPECT_EQ(SavedBalance("gem"), gems + 2);
    EXPECT_EQ(SavedBalance("skin_green"), 1);
    EXPECT_EQ(SavedBalance("no_ads_token"), 1);
    Restart();
    WaitUntilLoaded();
    WaitUntilTappable("EndlessCard");
    EXPECT_EQ(TextOf("StarsCount"), std::to_string(stars + Gift + Reward + OnTheOther));
    EXPECT_EQ(SavedBalance("star"), stars + Gift + Reward + OnTheOther);
    EXPECT_EQ(Balance("skin_green"), 1);
    EXPECT_EQ(Balance("no_ads_token"), 1);

    // Traded away here, the token stays gone when the other device saves from its older view once more.
    EXPECT_TRUE(Buy("trade"));
    Step(3);
    ASSERT_EQ(SavedBalance("no_ads_token"), 0);
    saveOnTheOther();
    EXPECT_EQ(SavedBalance("no_ads_token"), 0);
    EXPECT_EQ(SavedBalance("skin_green"), 1);
}

TEST_F(Shop, APopupThatFailsDoesNotHoldUpTheLaterOnes) {
    struct BrokenPopup : ItemGainOverlayPopup {
        void SetData(const ShopService::PurchaseSuccessReport&) override { throw std::runtime_error("torn wrapping"); }
    };
    LaunchAppToMenu();
    auto& broken = GameObject::CreateInactive("Broken").AddComponent<BrokenPopup>();
    Find<ItemGainOverlays>("Item Gain Overlays").ShopPopups.Add("gem_small", broken);
    GivenBalance("star", 1000);
    ExpectLog("torn wrapping");
    for (const char* product : {"cash_small", "gem_small", "cash_large"}) EXPECT_TRUE(Buy(product)) << product;

    EXPECT_THAT(Collect(), ElementsAre("+100 Cash"));
    EXPECT_THAT(Collect(), ElementsAre("+500 Cash"));
}

TEST_F(Shop, AnOpenedNotificationShowsItsRewardOnce) {
    LaunchAppToMenu();
    DesktopNotifications& desktop = DesktopNotifications::Instance();
    desktop.script.repeatsLastResponse = true;
    Host().SetPaused(true);
    Host().Step(2, 3601);
    desktop.Click(desktop.Delivered().at(0).notification.Identifier.value());
    Host().SetPaused(false);
    EXPECT_THAT(Collect(), ElementsAre("+50 Stars"));

    Host().SetPaused(true);
    Host().SetPaused(false);
    Wait(0.5f);
    EXPECT_FALSE(IsShowing("CollectButton"));
    EXPECT_EQ(TextOf("StarsCount"), "50");
}

TEST_F(Shop, AFaultyCatalogueNamesItsFaultAndTheStartUpGoesOnOnceItIsMended) {
    const cloud::Value sound = Cloud().Operator().Get("config/shop");
    GivenProducts(R"([{"ID": "typo", "Gains": ["gme : 5"]}])");
    ExpectLog("config/shop: Sections: Products: Gains: No Item With ID (gme) Registered");
    LaunchApp();
    WaitUntilShowing("InfoPopup/Message");
    EXPECT_FALSE(The<BackendService>().IsInitialized());

    Cloud().Operator().Set("config/shop", sound.Fields());
    DismissPopup();
    WaitUntilLoaded();
    EXPECT_EQ(Game().services.Shop->NoAdsPrice(), "200 Gems");
}

} // namespace
} // namespace tendrio::app
