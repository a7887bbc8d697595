/*
 * Works the debug menu as a tester would, by scrolling to entries, filling in their fields and
 * pressing their Run buttons, and then checks the effect in the services, the journals or the
 * cloud. One suite checks which build environments may open the menu at all; the other runs as a
 * development build and opens a single section first. Entries keep what was typed or picked, so
 * later runs within a test build on earlier ones.
 */
#include <nlohmann/json.hpp>

#include "app/config/remote/RemoteConfigService.h"
#include "app/notifications/UserFilter.h"
#include "app/shop/inventory/InventoryService.h"
#include "app/shop/items/ItemsService.h"
#include "framework/cheats/CheatMenu.h"
#include "platform/device/Device.h"
#include "platform/sdk/analytics/JournalAnalytics.h"
#include "platform/sdk/crash/JournalCrashReporter.h"
#include "platform/sdk/notifications/DesktopNotifications.h"
#include "platform/sdk/notifications/LocalPushMessaging.h"
#include "platform/ui/controls/Dropdown.h"
#include "tests/main/ExpectedLog.h"
#include "tests/play/AppTest.h"

namespace tendrio::app {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

// Runs the same test once for each build environment.
class DebugMenuAccess : public AppTest, public testing::WithParamInterface<BuildEnvironmentType> {};

TEST_P(DebugMenuAccess, OnlyDevelopersAndPlaytestersCanOpenIt) {
    // Has to be in place before the launch and lasts until the end of the test.
    const BuildEnvironmentOverride environment(GetParam());
    const bool allowed =
        GetParam() == BuildEnvironmentType::Development || GetParam() == BuildEnvironmentType::Playtest;
    LaunchAppToMenu();
    EXPECT_EQ(IsShowing("CheatMenuButton"), allowed);

    // The button is found even where it is not showing. Tapping its place on the screen, rather
    // than the button, also proves that a hidden one does not respond.
    const Vector2 place = RectTransform::Of(Find("CheatMenuButton")).ScreenBounds().Center();
    TapAt(place);
    EXPECT_EQ(Find<CheatMenu>("CheatMenu").Visible(), allowed);
    // Where the menu is allowed this closes it again; elsewhere it still must not appear.
    TapAt(place);
    EXPECT_FALSE(Find<CheatMenu>("CheatMenu").Visible());
}

// Takes the values from the enum itself, so a new environment gets its own case without a change
// here.
INSTANTIATE_TEST_SUITE_P(Environments, DebugMenuAccess, testing::ValuesIn(GetEnumValues<BuildEnvironmentType>()),
                         [](const auto& test) { return NameOf(test.param); });

class DebugMenu : public AppTest {
protected:
    void LaunchToSection(const std::string& section) {
        LaunchAppToMenu();
        Tap("CheatMenuButton");
        Unfold(section);
    }

    /// Turns the wheel until the target is in the middle of the menu, or as near as it gets.
    std::string Reach(const std::string& target) {
        // Turns a distance into wheel notches: a target 450 units below the middle gives -5.
        // Entries outside the visible part must be brought in this way before they can be tapped.
        constexpr float UnitsANotch = 90;
        Scroll("CheatMenu/ScrollView", RectTransform::Of(Find(target)).WorldCenter().y / UnitsANotch);
        // Handed back so that the call can stand directly inside Tap or TypeInto.
        return target;
    }
    void Unfold(const std::string& section) { Tap(Reach("CheatMenu/" + section + "/Header")); }
    void Run(const std::string& entry) { Tap(Reach(entry + "/Run")); }
    void Enter(const std::string& input, std::string_view text) { TypeInto(Reach(input + "/Field"), text); }
    // The choices are looked up only after the field is tapped, since that opens the list, which
    // may need scrolling of its own.
    void Pick(const std::string& input, const std::string& choice) {
        Tap(Reach(input + "/Field"));
        ScrollTo("DropdownList/" + choice);
        Tap("DropdownList/" + choice);
    }

    static std::int64_t Owned(const std::string& id) {
        return The<InventoryService>().Count(The<ItemsService>().Get(id));
    }
    static const auto& Delivered() { return DesktopNotifications::Instance().Delivered(); }

    // Built along with the fixture, so it already applies when a test body launches the app.
    const BuildEnvironmentOverride development{BuildEnvironmentType::Development};
};

TEST_F(DebugMenu, SetsItemsAndMovesCurrencies) {
    LaunchToSection("Inventory");
    // Run with the fields untouched, to check the entry's default of 50.
    Run("Set Item");
    EXPECT_EQ(Owned("gem"), 50);
    Pick("Set Item/Item", "gem");
    Enter("Set Item/Count", "7");
    Run("Set Item");

    Unfold("Currencies");
    Run("Add Gems");
    Run("Add Stars");
    // A negative count takes stars away and is reported as spending 500; a count of 0 changes
    // nothing and reports nothing. From the default 100000 that leaves 99500.
    for (const char* count : {"-500", "0"}) {
        Enter("Add Stars/Count", count);
        Run("Add Stars");
    }
    Tap("CheatMenuButton");
    Wait(3);
    EXPECT_EQ(TextOf("StarsCount"), "99500");
    // The 7 set above plus the default 10000 of Add Gems.
    EXPECT_EQ(Owned("gem"), 10'007);

    std::vector<std::string> reports;
    for (const auto& entry : JsonJournal::Read(JournalAnalytics::File())) {
        // Entries without parameters are skipped, and the source separates the menu's changes from
        // those that the game reports itself.
        if (entry.contains("parameters") && entry["parameters"].value("source", "") == "debug_menu")
            reports.push_back(entry.value("event", "") + " " + entry["parameters"]["amount"].dump());
    }
    EXPECT_THAT(reports, ElementsAre("currency_gained 10000", "currency_gained 100000", "currency_spent 500"));
}

TEST_F(DebugMenu, ChangesTheLanguage) {
    const TemporaryFolder strings;
    // Works on a copy, so that the list of locales can be replaced without touching the real
    // content.
    std::filesystem::copy(ContentPath("strings"), strings.Path(), std::filesystem::copy_options::recursive);
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the app loads it.
    std::ofstream(strings.Path() / "locales.json")
        << R"([{"code": "en", "name": "English"}, {"code": "de", "name": "Deutsch"}])";
    // Captures the folder by reference, which works because the launch happens while it is still
    // in scope.
    beforeStart = [&] { Localization::Load(strings.Path(), {}); };
    LaunchToSection("Localization");
    EXPECT_THAT(Find<Dropdown>("Change Language").Options(), ElementsAre("None", "English", "Deutsch"));

    ExpectLog("Couldn't Find Locale for  Available Locales: [en, de]");
    // Run before a language is picked, which must only log the failure.
    Run("Change Language");
    Pick("Change Language/Identifier", "Deutsch");
    Run("Change Language");
    EXPECT_EQ(Localization::SelectedLocale().code, "de");
}

TEST_F(DebugMenu, ShowsAndSkipsAds) {
    const char* const rewarded = "Sample Rewarded Video Rewarded";
    LaunchToSection("Ads");
    Run("Launch Test Suite");
    TapWhenReady("AdDebugger/CloseButton");

    Run("Show Sample Rewarded Ad");
    TapWhenReady("HouseAd/ContinueButton");
    WaitUntilHidden("HouseAd");
    EXPECT_EQ(LogCount(rewarded), 1);

    Run("Show Sample Interstitial Ad");
    TapWhenReady("HouseAd/CloseButton");
    WaitUntilHidden("HouseAd");

    Tap("Skip/Field");
    Run("Set Rewarded Ads Skip");
    Run("Show Sample Rewarded Ad");
    // The second reward comes without an ad having been shown or closed.
    EXPECT_EQ(LogCount(rewarded), 2);
    EXPECT_FALSE(IsShowing("HouseAd"));
}

TEST_F(DebugMenu, SendsFeedbackAndCrashReports) {
    LaunchToSection("Reporting");
    Enter("Log Crashlytic/Message", "About to fail");
    Run("Log Crashlytic");
    // Announced before the throw, since the error is logged while the entry runs.
    ExpectLog("Simulated Exception");
    Run("Simulate Throw Exception");
    std::vector<std::string> lines;
    for (const auto& entry : JsonJournal::Read(JournalCrashReporter::File())) lines.push_back(entry["message"]);
    // Other entries may be in the journal too; only these two are required.
    EXPECT_THAT(lines, testing::IsSupersetOf<testing::Matcher<std::string>>(
                           {"About to fail", testing::HasSubstr("Simulated Exception")}));

    Enter("Submit Feedback/Description", "The rope is too short");
    Run("Submit Feedback");
    // The report travels to the cloud in the background, so the test has to wait before reading
    // it.
    WaitUntil("the feedback arrives", [&] { return !Cloud().Operator().List("feedback").empty(); });
    EXPECT_EQ(Cloud().Operator().List("feedback").begin()->second["Description"],
              cloud::Value("The rope is too short"));
}

TEST_F(DebugMenu, ExposesAParameterByItsExactKey) {
    Cloud().SetRemoteConfig(
        R"({"invincible_time": {"value": 5, "groups": [{"name": "B", "percent": 100, "value": 2}]}})");
    LaunchToSection("Remote Config");
    const auto stage = [] { return The<RemoteConfigService>().InvincibleTime->Checkpoint().Type; };

    ExpectLog("No Remote Parameter with ID Invincible_Time Found");
    Enter("Id", "Invincible_Time");
    Run("Expose Remote Parameter");
    // The key differs only in case, and must not expose the parameter: it stays at the stage where
    // its group was assigned.
    EXPECT_EQ(stage(), RemoteTestingStageType::Assigned);
    Enter("Id", "invincible_time");
    Run("Expose Remote Parameter");
    EXPECT_EQ(stage(), RemoteTestingStageType::Exposed);
}

TEST_F(DebugMenu, MovesTheClockCopiesIdentifiersAndShowsTheOverlay) {
    LaunchToSection("Time");
    Enter("Days", "3.5");
    Run("Set Date Offset");
    // 3.5 days are 84 hours. The comparison is exact, so it relies on the clock standing still
    // between the two reads.
    EXPECT_EQ(The<BackendService>().Timing.UtcNow() - WallClock::Now(), 84h);
    // Retention counts whole days, so the half day is dropped.
    EXPECT_EQ(RetentionUserFilter::GetLocalValue(), 3);

    Unfold("Identification");
    Run("Copy Firebase Identifiers");
    const std::string token = Host().Await(LocalPushMessaging::Instance().GetToken());
    EXPECT_EQ(Device::ClipboardText(), "User ID: " + The<AuthenticationService>().UserID() + "\nPush Token: " + token);
    // The token goes to the clipboard only and must not end up in the log.
    EXPECT_EQ(LogCount("Push Token"), 0);

    Unfold("Rendering");
    Run("Toggle Debug Overlay UI");
    Wait(1);
    EXPECT_THAT(TextOf("DebugOverlay"), testing::StartsWith("60 fps"));
    Run("Toggle Debug Overlay UI");
    EXPECT_FALSE(IsShowing("DebugOverlay"));
}

TEST_F(DebugMenu, FiresATestNotificationWithItsReward) {
    LaunchToSection("Notifications");
    Enter("Seconds", "1");
    Pick("Reward Item", "gem");
    Run("Test Fire Notification");
    // The first notification kept the default count of 10. With 0 the item is still picked, but
    // the reward is left out of the data.
    Enter("Reward Count", "0");
    Run("Test Fire Notification");
    // Long enough for both notifications, each set to fire after one second.
    Wait(1.5f);

    ASSERT_EQ(Delivered().size(), 2u);
    EXPECT_EQ(Delivered()[0].notification.Title, "Sample Title");
    EXPECT_EQ(Delivered()[0].notification.Text, "Sample Text");
    EXPECT_THAT(Delivered()[0].notification.Data, testing::HasSubstr("gem : 10"));
    EXPECT_THAT(Delivered()[1].notification.Data, testing::Not(testing::HasSubstr("gem")));
}

TEST_F(DebugMenu, OverridesAndClearsEachFilter) {
    LaunchToSection("Notifications");
    // Lists the filters in the same order as the loop below, which the comparison with 5, 6, 7, 8
    // depends on.
    const auto values = [] {
        return std::array{LevelUnlockUserFilter::GetLocalValue(), RetentionUserFilter::GetLocalValue(),
                          PurchaseMadeUserFilter::GetLocalValue(), WatchedAdsUserFilter::GetLocalValue()};
    };
    // Taken before any override, so that clearing can be checked against the real values.
    const auto live = values();
    int value = 4;
    for (const std::string filter : {"Level Unlock", "Retention", "Purchase Made", "Watched Ads"}) {
        // Incremented before use, so the first filter gets 5. Every filter gets a different
        // number, which would reveal an override that reached the wrong one.
        Enter("Override " + filter + " Filter", std::to_string(++value));
        Run("Override " + filter + " Filter");
    }
    EXPECT_THAT(values(), ElementsAre(5, 6, 7, 8));
    Run("Clear All Filter Overrides");
    EXPECT_EQ(values(), live);
}

TEST_F(DebugMenu, ReportsABlockedScheduleWhileItMonitors) {
    const char* const blocked =
        "Notification test_ad_watchers Failed to Schedule, Blocking Filter: RetentionUserFilter";
    LaunchToSection("Notifications");
    Run("Monitor Notification Filter Block");
    ExpectLog(blocked);
    // Notifications are scheduled when the app is paused, so this is what triggers the block.
    Host().SetPaused(true);
    Wait(3);
    ASSERT_EQ(Delivered().size(), 1u);
    EXPECT_EQ(Delivered()[0].notification.Title, "Notification Filter Blocked");
    EXPECT_THAT(Delivered()[0].notification.Text, testing::HasSubstr("\"Operation\": \">=\""));
    Host().SetPaused(false);

    // Switches the monitor off. A second pause must then leave the count at the one line from
    // before.
    Tap("Is On/Field");
    Run("Monitor Notification Filter Block");
    Host().SetPaused(true);
    EXPECT_EQ(LogCount(blocked), 1);
}

} // namespace
} // namespace tendrio::app
