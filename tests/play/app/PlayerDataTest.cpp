/*
 * Checks that what the player does is kept: play time, preferences, saved objects, batched writes
 * and the session log. The fixture starts the sample app in its constructor, so services exist
 * when a test body begins, and each test then goes offline, pauses or restarts at an awkward
 * moment. Saved reads what the test cloud holds, which is compared with what the running services
 * report. Several checks run without a frame in between, because the write has to be finished by
 * then.
 */
#include "app/backend/diagnostics/FirestoreLogReporterService.h"
#include "app/data/config/AsyncCollectionListener.h"
#include "app/data/prefs/FirestorePrefsService.h"
#include "app/data/prefs/PlayerPrefsValue.h"
#include "app/data/saves/FirestoreBatcherService.h"
#include "app/data/saves/SaveService.h"
#include "platform/base/Notices.h"
#include "platform/ui/text/Label.h"
#include "tests/play/AppTest.h"
#include "tests/support/ScreenQuery.h"

namespace tendrio::app {
namespace {

struct Notes {
    int Count = 0;
    std::vector<std::string> Lines;

    // The names given here are the keys in the saved document. Taking self as a deduced reference
    // lets the same mapping read a const object and fill a mutable one.
    static void MapFields(auto& self, auto field) {
        field("Count", self.Count);
        field("Lines", self.Lines);
    }
};

struct Notebook : ISaveLoad<Notes> {
    Notes notes;

    // Changing the data saves nothing by itself; invoking OnSaveDirty tells the handler, which
    // then asks GetSaveData for the current state.
    void Turn() {
        ++notes.Count;
        OnSaveDirty.Invoke();
    }
    Notes GetSaveData() const override { return notes; }
    void ApplySaveData(Notes data) override { notes = std::move(data); }
};

class PlayerData : public AppTest {
protected:
    PlayerData() {
        LaunchAppOnSample();
        WaitUntilLoaded();
    }

    void Relaunch() {
        Restart();
        WaitUntilLoaded();
    }
    // Looks the service up at each call instead of keeping a reference, because a restart replaces
    // the services.
    static double PlayTime() { return The<BackendService>().Timing.PlayTimer()->Timer(); }
    static FirestorePrefsService& Prefs() { return The<FirestorePrefsService>(); }
};

TEST_F(PlayerData, PlayTimeAndPreferencesSurviveQuittingAtOnceEvenOffline) {
    Wait(5);
    const double played = PlayTime();
    // Taken down before the preferences are set, so they cannot reach the server before quitting
    // and have to survive on the device.
    Cloud().TakeDown();
    Prefs().Set("runs", 12);
    Prefs().Set<std::string>("motto", "swing");
    Restart();
    Cloud().BringBack();
    WaitUntil("the player is prepared", [] { return The<BackendService>().IsInitialized(); });

    // The margin is 0.05 seconds, so a longer wait before this check would fail it by adding new
    // play time.
    EXPECT_NEAR(PlayTime(), played, 0.05);
    EXPECT_EQ(Prefs().Read("runs", 0), 12);
    // A separate value object writes to the same document under the same key: 12 becomes 13 and
    // the motto beside it stays.
    FirestorePrefValue<int>("runs", 0).SetValue(13);
    EXPECT_EQ(Saved("global/prefs"), (cloud::Map{{"runs", 13}, {"motto", "swing"}}));
}

TEST_F(PlayerData, ANoticeThatNamesADeepFolderIsReadAtTheSizeOfAShortOne) {
    const std::string deep =
        "/home/player/saved-games-of-the-player-on-this-shared-machine/"
        "tendrio-data-folder-kept-for-the-long-holiday-season/"
        "and-one-more-level-of-folders-named-at-length";
    std::vector<float> sizes;
    // The short path comes first and gives the reference size. Each popup is closed before the
    // next notice is posted, so the label found belongs to the path under test.
    for (const std::string& path : {std::string("/data"), deep}) {
        Notices::Post({NoticeKind::SavesNotKept, path});
        WaitUntilTappable("InfoPopup/AcceptButton");
        Host().Step(2);
        const Label& message = *ScreenQuery::Find("InfoPopup/Message").GetComponent<Label>();
        ASSERT_THAT(message.Text(), testing::HasSubstr(path));
        sizes.push_back(message.Layout().FontSize());
        // An equal font size alone would not show that the long path fits, so overflow and
        // clipping are checked as well.
        EXPECT_FALSE(message.Overflows()) << path;
        EXPECT_THAT(ScreenQuery::ClippedLabels(), testing::IsEmpty()) << path;
        TapWhenReady("InfoPopup/AcceptButton");
    }
    EXPECT_EQ(sizes[1], sizes[0]) << "shrunk to small print";
}

TEST_F(PlayerData, PausingSavesThePlayTimeWithoutAnotherFrame) {
    const std::string document = The<SaveService>().GetGlobalDocument("play_timer");
    Wait(2);
    Host().SetPaused(true);
    // No frame runs between the pause and this read: a paused app may get none, so the save has to
    // be complete when SetPaused returns.
    EXPECT_EQ(Cloud().Operator().Get(document)["Timer"], PlayTime());
}

TEST_F(PlayerData, PreferencesMindTheirTypesAndSkipWhatIsUnchanged) {
    // Zero is what a missing number reads as, so nothing is stored and the key stays absent.
    Prefs().Set("zero", 0);
    EXPECT_FALSE(Prefs().Has("zero"));
    Prefs().Set("runs", 5);
    // Within the launch that set the number, reading it as text throws. After a relaunch the same
    // mismatch yields the fallback.
    EXPECT_THROW(Prefs().Read<std::string>("runs", ""), MappingError);
    Relaunch();
    EXPECT_EQ(Prefs().Read<std::string>("runs", "fallback"), "fallback");

    // The key exists, so the default of true does not apply, and a stored 2 does not count as
    // true.
    Device::Prefs().SetInt("flag", 2);
    EXPECT_FALSE(PlayerPrefsValue<bool>("flag", true).Value());
    EXPECT_EQ(PlayerPrefsValue<Notes>("notes", {9}).Value().Count, 9);
    // Written through one object and read through another with an empty default, so the line "a"
    // can only have come from storage.
    PlayerPrefsValue<Notes>("notes", {}).SetValue({2, {"a"}});
    EXPECT_THAT(PlayerPrefsValue<Notes>("notes", {}).Value().Lines, testing::ElementsAre("a"));
}

TEST_F(PlayerData, ABatchGoesOutInTheOrderOfItsWritesAndIsAnsweredOnce) {
    const std::string document = The<SaveService>().GetGlobalDocument("notes");
    int answers = 0;
    {
        FirestoreBatch batch = The<FirestoreBatcherService>().CreateBatch();
        batch.OnCommitComplete().Register([&] { ++answers; });
        batch.Set(document, {{"Count", 1}, {"Lines", cloud::List{"a"}}});
        // A plain Set replaces the document, which drops Lines; the merging Set after it adds
        // Motto and keeps Count. In any other order the result would differ from {Count: 2, Motto:
        // swing}.
        batch.Set(document, {{"Count", 2}});
        batch.Set(document, {{"Motto", "swing"}}, FirestoreBatch::SetOptions::MergeAll);
        // Disposing sends the batch, and leaving the scope afterwards must not send it again,
        // which the single answer confirms.
        batch.Dispose();
    }
    // The server already has the writes, but the completion callback waits for a later frame.
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(Saved("global/notes"), (cloud::Map{{"Count", 2}, {"Motto", "swing"}}));
    Step(3);
    EXPECT_EQ(answers, 1);

    bool refusedAnswered = false;
    ExpectLog("NOT_FOUND: there is no document");
    {
        // Not disposed by hand: leaving the scope sends this batch. Its update names a document
        // that does not exist, so the whole batch is refused and the completion callback stays
        // silent.
        FirestoreBatch batch = The<FirestoreBatcherService>().CreateBatch();
        batch.OnCommitComplete().Register([&] { refusedAnswered = true; });
        batch.Update(The<SaveService>().GetGlobalDocument("absent"), {{"Count", 1}});
    }
    EXPECT_TRUE(Saved("global/absent").IsNull());
    Step(3);
    EXPECT_FALSE(refusedAnswered);
}

TEST_F(PlayerData, ALockHoldsSavesBackAndADroppedHandlerEndsThem) {
    Notebook book;
    // Kept in an optional so that it can be dropped in the middle of the test, and declared after
    // the notebook so that it goes before the object it listens to.
    std::optional handler = The<SaveService>().CreateGlobalHandler(book, "notes");
    SaveService::LateBatchLockHandle lock(The<SaveService>());
    lock.Lock();
    // A handle can hold its lock once; a second Lock without a Free throws.
    EXPECT_THROW(lock.Lock(), std::logic_error);
    book.Turn();
    book.Turn();
    Step(3);
    EXPECT_TRUE(Saved("global/notes").IsNull());
    // Freeing writes at once, with no frame needed. Both turns arrive as one state with Count 2.
    lock.Free();
    EXPECT_EQ(Saved("global/notes")["Count"], 2);

    // Without its handler nobody hears the notebook any more: a third turn raises Count to 3 in
    // memory while the document stays at 2.
    handler.reset();
    book.Turn();
    Step(3);
    EXPECT_EQ(Saved("global/notes")["Count"], 2);
}

TEST_F(PlayerData, TheSessionLogKeepsWhatItHasNotUploaded) {
    auto& reporter = The<FirestoreLogReporterService>();
    while (reporter.Storage().size() < 451) Log::Warning("careful");
    Cloud().TakeDown();
    // A failed upload must keep the entries, as the count taken below is expected on the server
    // after the next attempt.
    EXPECT_THROW(Host().Await(reporter.Submit()), cloud::CloudError);
    Cloud().BringBack();

    const std::size_t recorded = reporter.Storage().size();
    // The upload starts with the entries recorded so far. The message logged before it is awaited
    // belongs to the next one, so it must be neither uploaded now nor cleared with the rest.
    const Task<> upload = reporter.Submit();
    Log::Warning("meanwhile");
    Host().Await(upload);

    const std::string session = "logs/" + reporter.SessionID();
    EXPECT_EQ(Cloud().Operator().Get(session)["CloudUserID"], The<AuthenticationService>().UserID());
    EXPECT_EQ(Cloud().Operator().List(session + "/logs").size(), recorded);
    // Entries are named by their position, padded to ten digits so that they sort in order.
    // Counting from 0, number 450 is the 451st.
    EXPECT_EQ(Cloud().Operator().Get(session + "/logs/0000000450")["Type"], "Warning");
    ASSERT_EQ(reporter.Storage().size(), 1u);
    EXPECT_EQ(reporter.Storage()[0].Message, "meanwhile");
}

TEST_F(PlayerData, ACollectionListenerTimesOutButListensOn) {
    AsyncCollectionListener listener(cloud::Default().Documents(), "config");
    EXPECT_FALSE(Host().Await(listener.Start({})).Value().documents.empty());

    Cloud().TakeDown();
    // The timeout ends the waiting, not the listening: the handler registered afterwards still
    // hears the collection once the server is back.
    EXPECT_EQ(Host().Await(listener.Start({})).Error(), LocalGameError::Timeout);
    bool heard = false;
    listener.OnChange.Register([&](const auto&) { heard = true; });
    Cloud().BringBack();
    WaitUntil("the listener hears", [&] { return heard; });
}

} // namespace
} // namespace tendrio::app
