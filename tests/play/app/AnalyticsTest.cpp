#include "app/analytics/AnalyticsService.h"
#include "app/analytics/FenkAnalyticsBridge.h"
#include "app/data/prefs/FirestorePrefsService.h"
#include "app/shop/inventory/InventoryService.h"
#include "app/shop/items/ItemsService.h"
#include "game/core/services/SaveKeys.h"
#include "platform/device/Device.h"
#include "platform/sdk/attribution/JournalAttribution.h"
#include "tests/play/app/ReportsTest.h"

namespace tendrio::app {
namespace {

using testing::ElementsAre;

class Analytics : public ReportsTest {
protected:
    // Gives one text per event in the order sent, such as "bootstrap started" or "attribution
    // failed".
    static Texts Stages() {
        Texts stages;
        for (const Json& event : Events("startup_stage"))
            stages.push_back(event["stage"].get<std::string>() + " " + event["status"].get<std::string>());
        return stages;
    }
};

TEST_F(Analytics, AFreshInstallReportsItsFirstOpenItsSourceAndTheMenuOnce) {
    LaunchAppToMenu();
    EXPECT_EQ(Last("database_fetch_source"), R"({"path":"config","source":"server"})");

    // The menu was reported behind the loading screen, and held back until that went.
    const Texts names = EventNames();
    const auto finished = std::ranges::find(names, "loading_screen_finished");
    // Also covers the event being absent: find then returns the end and the distance is 0. Without
    // this check finished[1] could read past the end.
    ASSERT_GE(names.end() - finished, 2);
    EXPECT_EQ(finished[1], "screen_shown");
    ASSERT_EQ(Events("screen_shown").size(), 2);
    EXPECT_EQ(Events("screen_shown")[0]["name"], "Loading Screen");
    EXPECT_EQ(Events("screen_shown")[1]["name"], "main_menu");

    const auto attribution = JsonJournal::Read(JournalAttribution::File());
    ASSERT_EQ(attribution.size(), 2);
    EXPECT_EQ(attribution[0]["environment"], "production");
    EXPECT_EQ(attribution[1]["kind"], "push_token");
    EXPECT_THAT(ReadFile(JournalAnalytics::File()).value(),
                testing::HasSubstr(R"("attribution_network","value":"Organic")"));

    Restart();
    WaitUntilLoaded();
    // Still one after two launches, so the second did not report a first open again.
    EXPECT_EQ(Events("cv_first_open").size(), 1);
}

TEST_F(Analytics, WhatIsRefusedBeforeTheCloudIsReadyGoesOutOnceAfterwards) {
    Cloud().TakeDown();
    JournalAnalytics::Instance().refuses = true;
    LaunchApp();
    // Sent while the journal refuses, so it can only appear in the file below if it was kept and
    // sent later.
    The<AnalyticsService>().SendUserProperty("preferred_mode", "endless");
    WaitUntilShowing("InfoPopup/Message");
    // Both obstacles are removed before the popup is dismissed, because dismissing it starts the
    // next attempt.
    JournalAnalytics::Instance().refuses = false;
    Cloud().BringBack();
    DismissPopup();
    WaitUntilLoaded();

    // The retry must not repeat a stage event that was already waiting to go out.
    EXPECT_THAT(Stages(), testing::Contains("bootstrap started").Times(1));
    EXPECT_THAT(Events("cv_first_open"), ElementsAre(Json{{"build_environment", "release"}}));
    EXPECT_EQ(Last("loading_screen_error"), R"({"stage":"connectivity","error_code":"timeout"})");
    EXPECT_EQ(Events("loading_screen_retry").size(), 1);
    EXPECT_THAT(ReadFile(JournalAnalytics::File()).value(),
                testing::HasSubstr(R"("preferred_mode","value":"endless")"));
}

TEST_F(Analytics, AFirstOpenThatNeverWentOutIsTriedAgainByTheNextLaunch) {
    JournalAnalytics::Instance().refuses = true;
    AllowLog("Analytics are not accepted now");
    LaunchAppToMenu();
    // Nothing got out in the first launch, so the single event found below must come from the
    // second.
    EXPECT_TRUE(EventNames().empty());
    Restart();
    WaitUntilLoaded();
    EXPECT_EQ(Events("cv_first_open").size(), 1);
}

TEST_F(Analytics, AStageThatThrowsIsReportedAndRunsAgain) {
    JournalAttribution::Instance().failsToStart = true;
    ExpectLog("Attribution did not start");
    LaunchApp();
    WaitUntilShowing("InfoPopup/Message");
    EXPECT_EQ(Stages().back(), "attribution failed");
    // The event names the type of the exception as well as the stage.
    EXPECT_THAT(Last("startup_stage"), testing::HasSubstr("runtime_error"));
    // Cleared before the popup is dismissed, or the repeated stage would fail again.
    JournalAttribution::Instance().failsToStart = false;
    DismissPopup();
    WaitUntilLoaded();
}

TEST_F(Analytics, ARunIsReportedWithThePlayersTestGroupAndCountedInTheCloud) {
    Cloud().SetRemoteConfig(
        R"({"profile_edit_price": {"value": 50, "groups": [{"name": "B", "percent": 100, "value": 20}]}})");
    options.tuning.revive.enabled = false;
    LaunchAppToMenu();
    StartRun();
    Die();
    WaitUntilShowing("GameOverPanel");
    EXPECT_EQ(Events("level_started").at(0)["run_count"], 1);
    EXPECT_EQ(Events("level_completed").at(0)["status"], "fail");
    EXPECT_EQ(Events("level_completed").at(0)["abtest_profile_edit_price"], "B");
    EXPECT_EQ(Saved("global/prefs")["lifetime_runs"].AsInteger(), 1);

    // Puts the cloud's count ahead of the device's, as if runs had been played elsewhere. The next
    // launch must adopt it: the event and the device's own preference both read 9 instead of
    // carrying on from 1.
    The<FirestorePrefsService>().Set("lifetime_runs", 9);
    Restart();
    WaitUntilLoaded();
    StartRun();
    EXPECT_EQ(Events("level_started").at(1)["run_count"], 9);
    EXPECT_EQ(Device::Prefs().GetInt(game::SaveKeys::SAVE_LIFETIME_RUNS), 9);
    // The assignment is reported once over both launches, not once per launch.
    ASSERT_EQ(Events("user_ab_assigned").size(), 1);
    EXPECT_EQ(Events("user_ab_assigned")[0]["variant"], "B");
}

TEST_F(Analytics, TheBridgeTranslatesTheGamesWords) {
    FenkAnalyticsBridge bridge;
    // Called before any service exists. The click is dropped, not kept for later, as the check
    // after the launch shows.
    bridge.ButtonClick("before", "the services");
    LaunchAppToMenu();
    EXPECT_EQ(Last("button_click"), "none");

    // The first entry names std::tuple so that the list's type can be deduced from it. Seconds
    // lose their fraction, 12.9 becoming 12, and negative ones are raised to 0, where cutting -1.5
    // would give -1.
    for (const auto& [status, seconds, sentStatus, sentSeconds] :
         {std::tuple("victory", 12.9f, "success", 12), {"defeat", -1.5f, "fail", 0}, {"quit", 3, "quit", 3}}) {
        bridge.RunEnded({.status = status, .durationSec = seconds});
        const Json sent = Events("level_completed").back();
        EXPECT_EQ(sent["status"], sentStatus);
        EXPECT_EQ(sent["duration_sec"], sentSeconds);
        // Fields that the game left unset are omitted, not sent empty.
        EXPECT_FALSE(sent.contains("fail_reason") || sent.contains("position"));
    }

    bridge.FeatureUnlocked("pvp_mode", "main_menu");
    EXPECT_THAT(Last("feature_unlocked"), testing::HasSubstr(R"("introduction_type":"inlevel","level_id")"));
    // Unlike the mode above, this one keeps the given introduction type and carries no level.
    bridge.FeatureUnlocked("challenger_mode", "main_menu");
    EXPECT_EQ(Last("feature_unlocked"), R"({"name":"challenger_mode","introduction_type":"main_menu"})");
    bridge.PopUpShown("revive", "free_revive", "", "");
    EXPECT_EQ(Last("pop_up_shown"), R"({"type":"feature","content":"revive","source":"","result":"clicked"})");

    // The bridge expects to be called after the balance has changed and works back from it. With
    // 30 gems owned, a gain of 10 reports 20 before it and a spend of 10 reports 40. The bridge
    // does not change the inventory itself, so both start from 30.
    The<InventoryService>().Set(The<ItemsService>().Shortcuts().Gem, 30);
    // An amount of 0 is not reported at all.
    bridge.CurrencyGained(game::Currency::Gem, 0, "nothing", "");
    EXPECT_EQ(Last("currency_gained"), "none");
    bridge.CurrencyGained(game::Currency::Gem, 10, "gift", "");
    bridge.CurrencySpent(game::Currency::Gem, 10, "shop", "skin");
    EXPECT_EQ(Events("currency_gained").back()["balance_before"], 20);
    EXPECT_EQ(Last("currency_spent"),
              R"({"currency_type":"gem","amount":10,"source":"shop","balance_before":40,"exchange_type":"skin"})");
    EXPECT_EQ(AnalyticsService::ToAnalyticsCode(LocalGameError::InsufficientFunds), "insufficient_funds");
}

} // namespace
} // namespace tendrio::app
