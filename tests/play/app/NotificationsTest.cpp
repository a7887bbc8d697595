/*
 * Runs the whole app with a settable clock and a scriptable desktop to check which notifications
 * an absence schedules and what opening one pays. Pausing the host makes the app schedule, moving
 * WallClock makes entries due, and Step gives the app frames in which to react. Tests with
 * schedules of their own write them to the cloud document before launching. Results are read from
 * the desktop's lists, the star balance and the analytics journal, which spans restarts.
 */
#include "app/notifications/NotificationsService.h"
#include "app/shop/inventory/InventoryService.h"
#include "app/shop/items/ItemsService.h"
#include "app/shop/purchases/ShopService.h"
#include "platform/scene/Application.h"
#include "platform/sdk/notifications/DesktopNotifications.h"
#include "tests/play/app/ReportsTest.h"

namespace tendrio::app {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

class Notifications : public ReportsTest {
protected:
    static DesktopNotifications& Desktop() { return DesktopNotifications::Instance(); }
    static std::int64_t Stars() { return The<InventoryService>().Count(The<ItemsService>().Shortcuts().Star); }

    // Takes a JSON array as text. It has to run before the launch for the app to start with these
    // schedules.
    void GivenSchedules(const std::string& json) {
        Cloud().Operator().Set("config/notifications", {{"Schedules", ParseJson(json)}});
    }
    // Pausing comes before the clock moves because fire times count from the moment of leaving;
    // the jump then makes them due. The app is still paused on return, so the caller ends the
    // absence with Restore or with a click.
    void MinimiseFor(std::chrono::seconds away) {
        Host().SetPaused(true);
        WallClock::Set(WallClock::Now() + away);
        Step();
    }
    void Restore() {
        Host().SetPaused(false);
        Step(2);
    }
    // The click itself brings the game back, so Restore is not needed here. The frames after it
    // let the app read the response and grant the reward.
    void OpenAfter(std::chrono::seconds away, int identifier = 1) {
        MinimiseFor(away);
        Desktop().Click(identifier);
        Step(3);
    }
    /// The titles that minimising for that long schedules.
    Texts TitlesOfAnAbsence(std::chrono::seconds away = 0s) {
        // Titles are read before the clock moves, while the entries still wait to be delivered.
        // MinimiseFor then pauses a second time, which does not schedule or filter again.
        Host().SetPaused(true);
        Texts titles;
        for (const auto& entry : Desktop().Scheduled()) titles.push_back(entry.notification.Title);
        MinimiseFor(away);
        Restore();
        return titles;
    }
};

TEST_F(Notifications, MinimisingSchedulesOneAndOpeningItGrantsItsRewardOnce) {
    // With the last response reported again after later returns, a second grant of the 50 stars
    // would show up in the checks after the pause and the restart.
    Desktop().script.repeatsLastResponse = true;
    LaunchAppToMenu();
    // The notification is due 120 minutes after leaving: after 119 it still waits, and one minute
    // more delivers it. The click in between comes before the delivery, and the balance of 50
    // further down shows that it added nothing.
    MinimiseFor(119min);
    EXPECT_EQ(Desktop().Scheduled().size(), 1);
    Desktop().Click(1);
    MinimiseFor(1min);
    ASSERT_EQ(Desktop().Delivered().size(), 1);
    // The sequence ID differs from run to run, so a pattern of 36 hex digits and dashes stands for
    // it while the rest of the payload is fixed.
    EXPECT_THAT(Desktop().Delivered()[0].notification.Data,
                testing::MatchesRegex(R"(\{"SequenceID":"[-0-9a-f]{36}","AnalyticsID":"come_back",)"
                                      R"("RotationID":"cavern_calls","Reward":\["star : 50"\],"HasReward":true\})"));

    Desktop().Click(1);
    Step(3);
    EXPECT_FALSE(Application::Get().IsPaused());
    EXPECT_EQ(Stars(), 50);
    EXPECT_EQ(Last("notifcation_open_local"),
              R"({"id":"come_back","rotation":"cavern_calls","reward_item_0":"star","reward_count_0":50})");
    TapWhenReady("ItemGainPopup/CollectButton");
    EXPECT_EQ(TextOf("MenuPanel/StarsCount"), "50");

    MinimiseFor(3h);
    Restore();
    // Coming back clears both lists, so a notification that came due during the absence cannot be
    // clicked later.
    EXPECT_TRUE(Desktop().Delivered().empty() && Desktop().Scheduled().empty());
    EXPECT_EQ(Events("session_background").size(), 4);
    Restart();
    WaitUntilLoaded();
    EXPECT_EQ(Stars(), 50);
    EXPECT_EQ(Events("notifcation_open_local").size(), 1);
}

TEST_F(Notifications, NeitherAFailedQueryNorAForeignNotificationEndsTheWatch) {
    // The failed query happens during the launch. The two openings below show that responses are
    // still picked up afterwards.
    Desktop().script.queriesToFail = 1;
    ExpectLog("The notifications cannot be queried");
    LaunchAppToMenu();

    ExpectLog("Data Payload Parse Failed");
    AllowLog("MappingError");
    // Its data is not the JSON that the app writes, so opening it logs a parse failure and pays
    // nothing. The game's own notification still pays 50 after that.
    Desktop().Send({.Identifier = 77, .Data = "foreign"}, {.FireTime = WallClock::Now() + 1s});
    OpenAfter(1s, 77);
    EXPECT_EQ(Stars(), 0);
    OpenAfter(2h);
    EXPECT_EQ(Stars(), 50);
}

TEST_F(Notifications, TheWordingMovesOnOnlyWhenTheLastOneHadItsTimeAlsoAcrossRestarts) {
    // The first schedule rotates two titles and is due after 3600 seconds; the second has an empty
    // rotation and falls back to its own title. The key "EN" checks that languages match in any
    // case.
    GivenSchedules(R"([{"AnalyticsID": "a", "Timing": 3600, "TextRotation": [
                          {"Title": {"en": "one"}, "Description": {"en": "."}},
                          {"Title": {"EN": "two"}, "Description": {"en": "."}}]},
                       {"NotificationID": 2, "AnalyticsID": "b", "Timing": 60, "TextRotation": [],
                        "Title": {"en": "own"}, "Description": {"en": "."}}])");
    LaunchAppToMenu();
    // Two absences of 40 minutes do not add up to the hour, so "one" stays. The 61-minute absence
    // still lists "one", because titles are read at its start; the next absence is the first to
    // list "two".
    EXPECT_THAT(TitlesOfAnAbsence(40min), ElementsAre("one", "own"));
    EXPECT_THAT(TitlesOfAnAbsence(40min), ElementsAre("one", "own"));
    EXPECT_THAT(TitlesOfAnAbsence(61min), ElementsAre("one", "own"));
    EXPECT_THAT(TitlesOfAnAbsence(), ElementsAre("two", "own"));
    Restart();
    WaitUntilLoaded();
    // The position in the rotation is saved: "two" is still current after the restart, and once it
    // has had its hour the rotation wraps round to "one".
    EXPECT_THAT(TitlesOfAnAbsence(61min), ElementsAre("two", "own"));
    EXPECT_THAT(TitlesOfAnAbsence(), ElementsAre("one", "own"));
}

TEST_F(Notifications, EveryFilterOfEveryGroupMustPass) {
    // Each entry pairs a schedule's name with its list of filter groups. An empty group passes. A
    // missing target or an unknown operation blocks the schedule instead of letting it through.
    const std::pair<const char*, const char*> filters[] = {
        {"everyone", "[{}]"},
        {"days 3-6",
         R"([{"Retention": {"Operation": ">=", "Target": 3}}, {"Retention": {"Operation": "<", "Target": 7}}])"},
        {"watchers", R"([{"WatchedAds": {}}])"},
        {"levels", R"([{"LevelUnlock": {"Operation": "==", "Target": [2, 5]}}])"},
        {"no target", R"([{"LevelUnlock": {"Operation": "!="}}])"},
        {"no operation", R"([{"Retention": {"Operation": "=>"}}])"},
    };
    Texts schedules;
    for (const auto& [name, groups] : filters) {
        // Doubled braces come out as single ones. The size is taken before the push, so the
        // identifiers run 0, 1, 2 and so on, and the name serves as both analytics ID and title.
        schedules.push_back(fmt::format(R"({{"NotificationID": {0}, "AnalyticsID": "{1}", "Timing": 60, "Filters": {2},
                                            "Title": {{"en": "{1}"}}, "Description": {{"en": "."}}}})",
                                        schedules.size(), name, groups));
    }
    GivenSchedules("[" + Join(schedules, ",") + "]");
    ExpectLog("No Operation Handler Defined For (=>)");
    LaunchAppToMenu();
    Texts blocked;
    // Declared after the list that it fills, so the subscription ends before the list is
    // destroyed.
    const auto monitor = The<NotificationsService>().OnScheduleFilterInvalid.Listen(
        [&](const NotificationsService::NotificationScheduleFailReport& report) {
            blocked.push_back(report.schedule.AnalyticsID);
        });

    // The filters are judged when leaving. The first absence starts on day 0, so the day range
    // fails; the second starts after 73 hours, about 3.04 days, and passes; the third starts after
    // 73 + 96 = 169 hours, about 7.04 days, and fails "< 7".
    EXPECT_THAT(TitlesOfAnAbsence(73h), ElementsAre("everyone"));
    // Checked before the next absence, which would append its own blocked schedules to the same
    // list.
    EXPECT_THAT(blocked, ElementsAre("days 3-6", "watchers", "levels", "no target", "no operation"));
    EXPECT_THAT(TitlesOfAnAbsence(96h), ElementsAre("everyone", "days 3-6"));
    WatchedAdsUserFilter::LocalOverride() = 1;
    // The target is a list, [2, 5], and "==" passes when the value is one of its members.
    LevelUnlockUserFilter::LocalOverride() = 5;
    EXPECT_THAT(TitlesOfAnAbsence(), ElementsAre("everyone", "watchers", "levels"));
}

TEST_F(Notifications, APurchaseInTheShopOpensThePurchaseFilter) {
    GivenSchedules(R"([{"Timing": 60, "Title": {"en": "buyers"}, "Description": {"en": "."},
                        "Filters": [{"PurchaseMade": {}}]}])");
    LaunchAppToMenu();
    EXPECT_THAT(TitlesOfAnAbsence(), ElementsAre());
    ShopService& shop = The<ShopService>();
    shop.Purchase(shop.GetProduct("cash_small")).SetSource("test").Perform();
    EXPECT_THAT(TitlesOfAnAbsence(), ElementsAre("buyers"));
}

TEST_F(Notifications, EscapeDoesNotResumeTheRunUnderARewardsPopup) {
    LaunchAppToMenu();
    StartRun();
    // The run loses focus and is paused before the reward popup opens over it.
    Host().SetFocused(false);
    OpenAfter(3h);
    Host().SetFocused(true);
    WaitUntilTappable("CollectButton");
    PressKey(Key::Escape);
    EXPECT_EQ(Sim().State, game::GameState::Paused);

    TapWhenReady("CollectButton");
    Wait(0.5f);
    // The same key resumes the run once the popup is gone, which shows that the first press was
    // held back by the popup and not simply without effect.
    PressKey(Key::Escape);
    EXPECT_NE(Sim().State, game::GameState::Paused);
}

TEST_F(Notifications, ATestNotificationAppearsAndPaysWhileTheGameIsInUse) {
    // Has to exist before the launch, since the environment decides which schedules are loaded,
    // and lasts until the test ends.
    const BuildEnvironmentOverride development(BuildEnvironmentType::Development);
    LaunchAppToMenu();
    EXPECT_EQ(The<NotificationsService>().Config().Schedules.at(0).AnalyticsID, "test_come_back");
    The<NotificationsService>().TestFire({.Title = "Test"}, 1s, {{The<ItemsService>().Shortcuts().Star, 7}});
    Wait(1.1f);
    // The identifier is taken from the delivered entry, as a test notification need not have
    // number 1. Waiting 1.1 seconds passes its delay of one second without pausing the game.
    Desktop().Click(*Desktop().Delivered().at(0).notification.Identifier);
    Step(3);
    EXPECT_EQ(Stars(), 7);
}

TEST_F(Notifications, ThePlayerIsAskedOnceAndAChangeOfMindIsReported) {
    // Set through the hook because the app asks for permission while starting, before the test
    // could reach the script. The hook runs for the restart too, so both launches find permission
    // refused.
    beforeStart = [] { Desktop().script = {.permitted = false, .grantsOnRequest = false}; };
    LaunchAppToMenu();
    Restart();
    WaitUntilLoaded();
    // The journal covers both launches, so a size of 1 means that the second did not ask again.
    EXPECT_EQ(Events("notification_setting_shown").size(), 1);
    EXPECT_EQ(Last("cv_notification_permission_result"), R"({"result":0})");
    EXPECT_EQ(Last("notfication_setting_changed"), "none");

    MinimiseFor(3h);
    EXPECT_TRUE(Desktop().Delivered().empty());
    // Permission changes while the game is away, and the change is reported on its return.
    Desktop().script.permitted = true;
    Restore();
    EXPECT_EQ(Last("notfication_setting_changed"), R"({"change":1})");
}

} // namespace
} // namespace tendrio::app
