/*
 * Sends feedback through the settings popup and checks it from the operator's side of the cloud,
 * so that a report counts only once it has really arrived. The fixture's constructor launches the
 * app and opens the popup, and every test starts from there. Between them the tests cover a
 * delivery with its session log, a failure while offline and what happens to the draft.
 */
#include "platform/ui/text/InputField.h"
#include "tests/play/AppTest.h"

namespace tendrio::app {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

class Feedback : public AppTest {
protected:
    Feedback() {
        LaunchAppToMenu();
        TapWhenReady("SettingsButton");
        Open();
    }

    void Open() {
        TapWhenReady("FeedbackButton");
        // Waits until the popup can be used, not merely until its button was tapped.
        WaitUntilTappable("FeedbackPopup/CloseButton");
    }
    std::string Draft() const { return Find<InputField>("FeedbackPopup/Description").Text(); }
    cloud::Map Reports() { return Cloud().Operator().List("feedback"); }
};

TEST_F(Feedback, ArrivesWithTheLogOfItsSession) {
    // Logged just before sending, so that it is the last entry of the session's log.
    Log::Warning("The rope creaks");
    TypeInto("FeedbackPopup/Description", "The fifth biome is too dark.");
    Tap("SendButton");
    EXPECT_TRUE(Find("LoadingIndicator").ActiveSelf());
    WaitUntilHidden("SendButton");
    WaitUntilHidden("LoadingIndicator");
    EXPECT_EQ(Draft(), "");

    ASSERT_THAT(Reports(), SizeIs(1));
    // Reports() returns a temporary map, so the value is copied out before the map is destroyed.
    const cloud::Value report = Reports().begin()->second;
    EXPECT_EQ(report["Description"], "The fifth biome is too dark.");
    EXPECT_EQ(report["FirebaseUserID"], The<AuthenticationService>().UserID());
    EXPECT_EQ(report["LanguageLocale"], "en");
    EXPECT_TRUE(report["Timestamp"].AsTimestamp());

    // The report holds only the session's ID; the log itself is a separate document with its
    // entries listed beneath it.
    const std::string session = "logs/" + report["LogSessionID"].AsText().value();
    EXPECT_EQ(Cloud().Operator().Get(session)["DeviceIdentifier"], report["DeviceIdentifier"]);
    const cloud::Map entries = Cloud().Operator().List(session + "/logs");
    ASSERT_FALSE(entries.empty());
    // The map is ordered by key, so this takes the entry with the highest one.
    EXPECT_EQ(entries.rbegin()->second["Message"], "The rope creaks");
}

TEST_F(Feedback, FailsVisiblyOfflineAndKeepsTheTextForAnotherTry) {
    TypeInto("FeedbackPopup/Description", "Hello?");
    Cloud().TakeDown();
    ExpectLog("UNAVAILABLE");
    Tap("SendButton");
    WaitUntilShowing("FeedbackPopup/Failure");
    WaitUntilTappable("SendButton");
    EXPECT_EQ(Draft(), "Hello?");

    Cloud().BringBack();
    Wait(1);
    // The failed report is not sent by itself once the cloud is back. Otherwise the second tap
    // would leave two reports instead of one.
    EXPECT_THAT(Reports(), IsEmpty());
    TapWhenReady("SendButton");
    WaitUntilHidden("SendButton");
    EXPECT_THAT(Reports(), SizeIs(1));
}

TEST_F(Feedback, ABlankTextCannotBeSentAndClosingKeepsTheDraft) {
    EXPECT_FALSE(CanTap("SendButton"));
    // Spaces alone count as blank.
    TypeInto("FeedbackPopup/Description", "   ");
    EXPECT_FALSE(CanTap("SendButton"));
    TypeInto("FeedbackPopup/Description", "Half a thou");
    EXPECT_TRUE(CanTap("SendButton"));
    Tap("FeedbackPopup/CloseButton");
    Open();
    EXPECT_EQ(Draft(), "Half a thou");
    EXPECT_THAT(Reports(), IsEmpty());
}

} // namespace
} // namespace tendrio::app
