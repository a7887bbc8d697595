/*
 * Launches the whole app against a test cloud held by the fixture, breaks one thing on the way to
 * the loaded state, and checks how the game tells the player and recovers. A typical test arranges
 * the cloud or the device, launches, dismisses the popup once the cause is gone, waits until
 * loaded, and then compares log lines, saves or the account. Faults that must be there from the
 * first frame go into `beforeStart`; faults at a certain stage are set off by a log line or a
 * scheduled action. `root` is the account's folder on the server, and is empty until a returning
 * player is given.
 */
#include <optional>

#include <nlohmann/json.hpp>

#include "app/backend/BackendExtensions.h"
#include "app/startup/levels/LevelsService.h"
#include "app/startup/loading/FakeLoadingProgress.h"
#include "app/startup/loading/LoadingService.h"
#include "game/driver/setup/SplashLoader.h"
#include "kit/audio/AudioManager.h"
#include "platform/async/Waits.h"
#include "platform/device/Device.h"
#include "platform/scene/Application.h"
#include "platform/sdk/analytics/JournalAnalytics.h"
#include "platform/sdk/crash/JournalCrashReporter.h"
#include "tests/play/AppTest.h"

namespace tendrio::app {
namespace {

using testing::HasSubstr;

// Parts of the two popup texts that tell the kinds of failure apart: the first is expected when
// the server can't be reached, the second when data or code fails while the server answers.
constexpr char TimeoutText[] = "couldn't reach the server";
constexpr char UnknownText[] = "Something went wrong";

/// Between the game and the server, a probe that may answer in the server's place.
struct Between : cloud::Transport {
    // Null until the launch hook of `PutBetween` has run; both overrides below go through it, so a
    // `Between` must not be used as a transport before that.
    std::shared_ptr<cloud::Transport> server;

    /// What the probe answers now in the server's place, if anything.
    virtual std::optional<HttpResponse> Answer() = 0;

    // Links pass through unchanged, so a test that alters the probe leaves the traffic after it as
    // it is.
    std::shared_ptr<protocol::Link> Connect(protocol::Channel channel,
                                            std::shared_ptr<protocol::Link> client) override {
        return server->Connect(channel, std::move(client));
    }
    // `Answer` is asked afresh at each probe, so what it says may change between two tries of one
    // launch. An empty optional hands the probe on to the real server.
    Task<HttpResponse> Probe(std::chrono::milliseconds timeout, CancellationToken token) override {
        if (auto answer = Answer()) co_return *std::move(answer);
        co_return co_await server->Probe(timeout, std::move(token));
    }
};

class Startup : public AppTest {
protected:
    /// From the next launch on, the game reaches the server through `between`.
    void PutBetween(const std::shared_ptr<Between>& between) {
        // The lambda runs after this method has returned, so it holds `between` by value. It edits
        // its own copy of the settings: the exchange moves the server's transport into `between`
        // and puts `between` in its place. As the copy is taken anew at each launch, a restart
        // wraps the server's transport again and not the probe itself.
        beforeStart = [this, between] {
            cloud::Settings settings = Cloud().SettingsFor();
            between->server = std::exchange(settings.transport, between);
            cloud::Configure(settings);
        };
    }

    float Bar() { return Find<Slider>("LoadingScreen").Value(); }

    /// An account on this device, with saves that only the server has.
    void GivenAReturningPlayer() {
        // The sign-in is made as the main device, so the game finds this account at its launch
        // instead of signing up. The saves are then written by the operator, past the client, and
        // no local cache of the game holds them.
        const auto client = Cloud().NewClient(TestCloud::MainDevice);
        root = "users/" + Host().Await(client->Auth().SignInAnonymously()).uid;
        Cloud().Operator().Set(root + "/Sample/sample", {{"SessionCount", 7}});
        Cloud().Operator().Set(root + "/global/play_timer", {{"Timer", 500.0}});
    }

    std::string root;
};

// Intro and tutorial are marked as done before the launch, so nothing but the startup itself
// counts towards the second. The restart proves that the account is kept: a second sign-up would
// give another user ID.
TEST_F(Startup, AFreshInstallIsInTheGameWithinASecondOnOneAccount) {
    save.SetIntroSeen(true);
    save.SetTutorialDone(true);
    LaunchApp();
    WaitUntilLoaded();
    EXPECT_LT(Time::Realtime(), 1);
    EXPECT_FALSE(IsShowing("InfoPopup/Message"));
    EXPECT_EQ(Application::Get().targetFrameRate, 60);

    const std::string uid = The<AuthenticationService>().UserID();
    // The game takes the ID over in its own time, so this is waited for and not compared at once.
    WaitUntil("the game has the same player", [&] { return Game().services.Leaderboard->Uid() == uid; });
    Restart();
    WaitUntilLoaded();
    EXPECT_EQ(The<AuthenticationService>().UserID(), uid);
}

TEST_F(Startup, ItsStagesAndRetriesAreReportedInOrder) {
    Cloud().TakeDown();
    LaunchAppOnSample();
    WaitUntilShowing("InfoPopup/Message");
    Cloud().BringBack();
    DismissPopup();
    WaitUntilLoaded();

    std::vector<std::string> reports;
    // Two kinds of entries are gathered into one list, so that their order relative to each other
    // is checked too. A loading screen event stands by its name; a stage becomes its name and
    // status, as in "cloud started".
    for (const auto& entry : JsonJournal::Read(JournalAnalytics::File())) {
        const std::string event = entry.value("event", "");
        if (event.starts_with("loading_screen")) reports.push_back(event);
        if (event != "startup_stage") continue;
        reports.push_back(entry["parameters"].value("stage", "") + " " + entry["parameters"].value("status", ""));
    }
    // The popup's error and retry fall between the intermission scene and attribution, and neither
    // bootstrap nor the intermission appears again after the retry. The three reads inside the
    // database stage start together, before the first of them completes.
    EXPECT_EQ(Join(reports, ", "),
              "bootstrap started, loading_screen_started, intermission_scene started, intermission_scene completed, "
              "loading_screen_error, loading_screen_retry, attribution started, attribution completed, "
              "cloud started, cloud completed, authentication started, authentication completed, "
              "database started, documents_config started, global_save started, remote_config started, "
              "documents_config completed, global_save completed, remote_config fetched, database completed, "
              "scene_save started, scene_save completed, scene_activation started, scene_activation completed, "
              "loading_screen_finished");
}

TEST_F(Startup, ADownServerBringsThePopupUntilItIsBack) {
    Cloud().TakeDown();
    LaunchApp();
    // The server is still down at this dismissal, so the retry fails as well and brings the second
    // popup, which the next lines examine.
    EXPECT_THAT(DismissPopup(), HasSubstr(TimeoutText));

    WaitUntilTappable("InfoPopup/AcceptButton");
    const float held = Bar();
    // Ten seconds is longer than the nine after which a slow load shows its hint in
    // `ASlowLoadHoldsTheBarAndSaysSo`. An open popup must therefore stop both the bar and the
    // hint, and the bar is compared exactly since it may not move at all.
    Wait(10);
    EXPECT_EQ(Bar(), held);
    EXPECT_EQ(TextOf("LoadingScreen/Instructions"), "");

    Cloud().BringBack();
    DismissPopup();
    WaitUntilLoaded();
    EXPECT_NO_THROW(Driver());
}

TEST_F(Startup, AnAccountThatHoldsAllItsConnectionsIsSaidOnceAndTriedUntilOneIsFree) {
    GivenAReturningPlayer();
    // Other copies of the game hold every connection that the account may have.
    std::vector<std::unique_ptr<cloud::Client>> copies;
    // Declared after `copies`, so the listeners are destroyed before the clients that they belong
    // to.
    std::vector<std::unique_ptr<cloud::Listener>> listening;
    int heard = 0;
    while (copies.size() < 8) {
        copies.push_back(Cloud().NewClient(TestCloud::MainDevice));
        listening.push_back(
            copies.back()->Documents().ListenToDocument(root + "/global/prefs", [&](auto&) { ++heard; }));
        // Each copy must have had its first answer before the next one is made: with three copies,
        // `heard` must be 3. That way all eight connections are really held when the game starts.
        ASSERT_TRUE(Host().RunUntil([&] { return heard == std::ssize(copies); }));
    }
    AllowLog("too many connections");
    LaunchApp();
    const std::string said = DismissPopup();
    EXPECT_THAT(said, HasSubstr("too many devices"));
    EXPECT_THAT(said, testing::Not(HasSubstr(TimeoutText)));
    // With the popup gone, the tries go on by themselves. The two checks belong together: no new
    // popup alone could also mean that the game had given up, and the log count rules that out.
    Wait(30);
    EXPECT_FALSE(IsShowing("InfoPopup/Message")) << "asked again at each try";
    EXPECT_GT(LogCount("The server refuses for now"), 2) << "tried again meanwhile";

    // The listener goes before its client. Freeing this one of the eight connections is enough,
    // and the next try gets in with no popup to dismiss.
    listening.pop_back();
    copies.pop_back();
    WaitUntilLoaded();
    EXPECT_FALSE(IsShowing("InfoPopup/Message"));
}

TEST_F(Startup, AnOfflineDeviceAsksNoServerAndTriesAgainAtEachDismissal) {
    beforeStart = [] { Device::SetNetworkReachable(false); };
    LaunchAppOnSample();
    EXPECT_THAT(DismissPopup(), HasSubstr(TimeoutText));
    // The first dismissal started a new try, which failed in turn, so this is a second popup. The
    // count below then covers both failures.
    EXPECT_THAT(DismissPopup(), HasSubstr(TimeoutText));
    EXPECT_EQ(LogCount("Connectivity probe"), 0);

    // The popup of the last failed try is still to be dismissed, so the network has to be back
    // before that dismissal starts the next try.
    Device::SetNetworkReachable(true);
    DismissPopup();
    WaitUntilLoaded();
    // The failed tries must not count as sessions; the one load that succeeds makes it 1.
    EXPECT_EQ(TextOf("Sample/Count"), "1");
}

TEST_F(Startup, AProbeAnsweredWithAPageIsRefusedUntilTheServerAnswersEmpty) {
    /// A captive portal, which answers the first probe with a page of its own.
    struct Portal : Between {
        int pages = 1;

        std::optional<HttpResponse> Answer() override {
            // With one page, the first call sees 1 and answers, and the second sees 0 and lets the
            // server speak. The result and the code are those of a good answer, so the body alone
            // can give the portal away.
            if (pages-- > 0) return HttpResponse{HttpResult::Success, 200, "<html>", ""};
            return std::nullopt;
        }
    };
    PutBetween(std::make_shared<Portal>());
    LaunchAppOnSample();
    EXPECT_THAT(DismissPopup(), HasSubstr(TimeoutText));
    WaitUntilLoaded();
    EXPECT_EQ(LogCount("Connectivity probe rejected: Success, code 200"), 1);
}

/// A certificate that the game does not trust is said as it is, with how to trust it, once; the game tries on
/// meanwhile, and goes on once the server's certificate is trusted.
TEST_F(Startup, AServerWhoseCertificateIsNotTrustedIsSaidSoOnce) {
    /// Between the game and the server: the probe fails as a handshake with an untrusted certificate does.
    struct Untrusting : Between {
        // Switched by the test while the game is running, which is why the test keeps its own
        // pointer to this object.
        bool trusted = false;

        std::optional<HttpResponse> Answer() override {
            if (trusted) return std::nullopt;
            return HttpResponse{
                .result = HttpResult::ConnectionError, .error = "certificate verify failed", .untrusted = true};
        }
    };
    const auto untrusting = std::make_shared<Untrusting>();
    PutBetween(untrusting);
    LaunchAppOnSample();
    const std::string said = DismissPopup();
    EXPECT_THAT(said, HasSubstr("does not trust the server's certificate"));
    EXPECT_THAT(said, HasSubstr("--trust CERT"));
    EXPECT_THAT(said, testing::Not(HasSubstr(TimeoutText)));
    Wait(30);
    EXPECT_FALSE(IsShowing("InfoPopup/Message")) << "said again at each try";
    EXPECT_GT(LogCount("certificate verify failed"), 2) << "tried again meanwhile";

    // From here the probe reaches the real server. No popup is open, so the load must finish
    // through the game's own tries.
    untrusting->trusted = true;
    WaitUntilLoaded();
    EXPECT_FALSE(IsShowing("InfoPopup/Message"));
}

TEST_F(Startup, ASignUpIsTriedThreeTimesBeforeThePopup) {
    LaunchAppOnSample();
    // The action runs once the cloud stage is through, so the connectivity check still passes and
    // the sign-up is the first to meet the dead server. Taking the cloud down before the launch
    // would fail earlier, at the probe.
    The<BackendService>().SchedulePostFirebaseAction([&] { Cloud().TakeDown(); });
    WaitUntilShowing("InfoPopup/Message", 60);
    EXPECT_EQ(LogCount("failed due to network error"), 2);
    // The server must be back before the dismissal, because the dismissal is what starts the
    // retry.
    Cloud().BringBack();
    EXPECT_THAT(DismissPopup(), HasSubstr(TimeoutText));
    WaitUntilLoaded();
    EXPECT_EQ(TextOf("Sample/Count"), "1");
}

// One row of the table below. `stage` also becomes the test's name, so it must be unique and made
// of letters, digits or underscores.
struct Loss {
    const char* stage;
    /// The last line that is logged before the stage asks the server.
    const char* after;
    TestCloud::Network network;
};

class ServerLost : public Startup, public testing::WithParamInterface<Loss> {};

TEST_P(ServerLost, BringsAPopupAndARetryAndKeepsTheSaves) {
    GivenAReturningPlayer();
    bool lost = false;
    const Subscription cutting = Log::MessageLogged().SubscribeScoped([&](LogLevel, std::string_view line) {
        // Only the first matching line cuts the network. The retry logs the same line again, and
        // without `lost` it would be cut off a second time. The flag changes only on a match,
        // since `&&` skips the exchange for other lines.
        if (Contains(line, GetParam().after) && !std::exchange(lost, true))
            Cloud().SetNetwork(TestCloud::MainDevice, GetParam().network);
    });
    LaunchAppOnSample();
    WaitUntilShowing("InfoPopup/Message");
    Cloud().BringBack();
    EXPECT_THAT(DismissPopup(), HasSubstr(TimeoutText));
    WaitUntilLoaded();

    // The given 7 plus this one session. A 9 would mean that the failed load was counted too, and
    // a 1 that the server's save was replaced by a fresh one. The play timer likewise has to go on
    // from 500.
    EXPECT_EQ(Saved("Sample/sample")["SessionCount"], 8);
    EXPECT_GT(The<BackendService>().Timing.PlayTimer()->Timer(), 500);
}

// Each of the two moments is tried with both kinds of loss, which gives four tests with names that
// end in, say, `/SceneSaveSilently`.
INSTANTIATE_TEST_SUITE_P(At, ServerLost,
                         testing::Values(Loss{"Database", "Cloud User ID", TestCloud::Network::Down},
                                         Loss{"DatabaseSilently", "Cloud User ID", TestCloud::Network::Silent},
                                         Loss{"SceneSave", "Using Global Parameter", TestCloud::Network::Down},
                                         Loss{"SceneSaveSilently", "Using Global Parameter",
                                              TestCloud::Network::Silent}),
                         [](const auto& row) { return row.param.stage; });

TEST_F(Startup, AMissingOrMalformedDocumentIsReadAgainAfterThePopup) {
    // Kept so that the valid document can be put back after the missing and the malformed one have
    // each failed.
    const cloud::Value platform = Cloud().Operator().Get("config/platform");
    Cloud().Operator().Apply(cloud::WriteBatch().Delete("config/platform"));
    LaunchAppOnSample();
    int readyCount = 0;
    // Registered once, ahead of all three tries. The count of 1 at the end shows that retries do
    // not announce readiness again.
    The<BackendService>().OnFirebaseReady().Register([&] { ++readyCount; });
    WaitUntilShowing("InfoPopup/Message");

    Cloud().Operator().Set("config/platform", {{"Android", cloud::Map{{"MinimumVersion", 3}}}});
    ExpectLog("config/platform: Android: MinimumVersion: Can't Convert Integer to Version");
    // The text is that of the first popup, about the missing document. Its dismissal makes the
    // game read the malformed one, which was therefore put in place before.
    EXPECT_THAT(DismissPopup(), HasSubstr(UnknownText));
    WaitUntil("the failed load is released", [] { return !The<LoadingService>().Current(); });

    Cloud().Operator().Set("config/platform", platform.Fields());
    EXPECT_THAT(DismissPopup(), HasSubstr(UnknownText));
    WaitUntilLoaded();
    EXPECT_EQ(readyCount, 1);
}

TEST_F(Startup, AnUnreadableSaveIsNeverOverwrittenAndNothingIsPreparedTwice) {
    GivenAReturningPlayer();
    // Text where a number belongs, so the save exists but can't be read.
    Cloud().Operator().Set(root + "/global/play_timer", {{"Timer", "long"}});
    ExpectLog("play_timer: Timer: Can't Convert");
    LaunchAppOnSample();
    WaitUntilShowing("InfoPopup/Message");
    // Going to the background is an occasion to save. With the load failed, the game must not
    // write a default timer over the value that it could not read.
    Host().SetPaused(true);
    Host().SetPaused(false);
    EXPECT_EQ(Saved("global/play_timer")["Timer"], "long");

    Cloud().Operator().Set(root + "/global/play_timer", {{"Timer", 40}});
    DismissPopup();
    WaitUntilLoaded();
    // The tolerance leaves room for the play time that is added after the load.
    EXPECT_NEAR(The<BackendService>().Timing.PlayTimer()->Timer(), 40, 2);
    EXPECT_EQ(LogCount("Using Global Parameter for TestConfig"), 1);
}

TEST_F(Startup, ACacheThatCannotBeReadIsSetAsideAndSaidOnScreenOnce) {
    GivenAReturningPlayer();
    // The part of `root` after the slash is the user ID: "users/abc" leads to
    // "cloud/test/abc/cache.json" in the data folder.
    const std::filesystem::path cache =
        Cloud().SettingsFor().dataFolder / "cloud/test" / root.substr(root.find('/') + 1) / "cache.json";
    // Root reads any file, but no folder.
    std::filesystem::create_directories(cache);
    ExpectLog("Cannot read " + cache.string());
    LaunchAppOnSample();
    EXPECT_THAT(DismissPopup(), HasSubstr(cache.string()));
    WaitUntilLoaded();
    EXPECT_TRUE(std::filesystem::is_directory(cache.string() + ".damaged"));
    // A few more frames, so that a second popup would have had time to appear.
    Host().Step(3);
    EXPECT_FALSE(IsShowing("InfoPopup/Message"));
}

TEST_F(Startup, AFailureInTheCloudStageStartsNothingTwice) {
    LaunchAppOnSample();
    // Thrown inside the cloud stage, by code that has nothing to do with the network; hence the
    // unknown text. The retry must then go on without starting the ads again.
    The<BackendService>().SchedulePostFirebaseAction([] { throw std::runtime_error("a waiting action"); });
    ExpectLog("a waiting action");
    EXPECT_THAT(DismissPopup(), HasSubstr(UnknownText));
    WaitUntilLoaded();
    EXPECT_EQ(LogCount("Starting Measure for Initialize Ads"), 1);
}

TEST_F(Startup, APopupShowsOverTheIntroAndTheGameComesBackWithItsSound) {
    GivenAReturningPlayer();
    const std::string document = root + "/" + game::GameSceneName + "/local_inventory";
    Cloud().Operator().Set(document, {{"Collection", "torn"}});
    ExpectLog("local_inventory: Collection: Can't Convert");
    // The intro is not marked as seen here, so it plays during the load and the popup has to be
    // usable on top of it.
    LaunchApp();
    WaitUntilTappable("InfoPopup/AcceptButton", 2);
    EXPECT_TRUE(IsShowing("Fenk Intro Overlay"));

    // Unlike a missing platform config, a missing save is no error: it is what a new player has,
    // so deleting the torn document lets the retry through.
    Cloud().Operator().Apply(cloud::WriteBatch().Delete(document));
    DismissPopup();
    WaitUntilHidden("Fenk Intro Overlay");
    WaitUntilLoaded();
    EXPECT_NE(AudioManager::CurrentMixState(), MixState::Video);
}

TEST_F(Startup, AnAccountThatTheServerHasLostIsReplaced) {
    GivenAReturningPlayer();
    TestCloud wiped;
    // The device keeps its folder and with it the old sign-in, but its transport leads to a
    // second, empty cloud that has never heard of the account.
    beforeStart = [&] {
        cloud::Settings settings = Cloud().SettingsFor();
        settings.transport = wiped.SettingsFor().transport;
        cloud::Configure(settings);
    };
    LaunchAppOnSample();
    DismissPopup();
    WaitUntilLoaded();
    EXPECT_NE("users/" + The<AuthenticationService>().UserID(), root);
    // The hook refers to locals of this test. Clearing it and restarting puts the game back on its
    // own cloud before `wiped` is destroyed.
    beforeStart = nullptr;
    Restart();
}

TEST_F(Startup, ASlowLoadHoldsTheBarAndSaysSo) {
    LaunchAppOnSample();
    WaitUntilLoaded();
    const CompletionSource<> work;
    // The load hangs on `work` for as long as the test likes, while `progress` moves the bar on
    // its own. The lambda is passed by `std::ref` and must outlive the coroutine, which reads its
    // captures through it.
    const auto slowly = [&](const LoadingOperation<float>& operation, CancellationToken token) -> Task<> {
        FakeLoadingProgress progress(operation.LoadingScreen(), operation.Context(), token);
        co_await work.GetTask();
        co_await progress.Finish();
    };
    const Task<> load =
        The<LoadingService>().Load(std::make_shared<LoadingOperation<float>>("slow", 10, std::ref(slowly)));
    // One load at a time: a reload during this one is refused and must not disturb it.
    EXPECT_THROW(The<LevelsService>().Reload().Result(), LoadingBusyError);

    Wait(5);
    // Half of the 10 expected seconds have passed, so the bar is at 5 / 10. The waits add up: the
    // first hint is checked at 9 seconds and the second at 21, when the bar has stopped at 0.8,
    // short of full until the work is done.
    EXPECT_NEAR(Bar(), 0.5f, 0.01f);
    EXPECT_FALSE(IsShowing("Busy/Spinner"));
    Wait(4);
    EXPECT_THAT(TextOf("LoadingScreen/Instructions"), HasSubstr("longer than usual"));
    EXPECT_TRUE(IsShowing("Busy/Spinner"));
    Wait(12);
    EXPECT_THAT(TextOf("LoadingScreen/Instructions"), HasSubstr("connection seems slow"));
    EXPECT_FLOAT_EQ(Bar(), 0.8f);

    work.TrySetResult();
    Host().Await(load, 0.2f);
    EXPECT_FLOAT_EQ(Bar(), 1);
}

TEST_F(Startup, LevelsSwitchAndKeepTheirOwnSaves) {
    LaunchAppOnSample();
    WaitUntilLoaded();
    auto& levels = The<LevelsService>();
    EXPECT_THROW(levels.Load(2), std::out_of_range);
    Host().Await(levels.Reload());
    // The launch was session 1, and the reload counts as a second one.
    EXPECT_EQ(Saved("Sample/sample")["SessionCount"], 2);

    TapWhenReady("Sample/PlayButton");
    WaitUntilHidden("Sample/Count");
    WaitUntilLoaded();
    EXPECT_NO_THROW(Driver());
    EXPECT_TRUE(Saved("global/levels").IsNull());
}

TEST_F(Startup, QuittingAtAnyMomentOfItIsQuiet) {
    LaunchAppOnSample();
    // Each round quits the launch before it and lets the next live one frame longer: 0 frames,
    // then 1, then 2, until one gets far enough to initialize the backend. So every earlier frame
    // has been a moment of quitting.
    for (int frames = 0; !The<BackendService>().IsInitialized(); ++frames) {
        Restart();
        Step(frames);
    }
    Restart();
    WaitUntilLoaded();
    // None of the launches that were cut short may have left a session behind.
    EXPECT_EQ(TextOf("Sample/Count"), "1");
}

TEST_F(Startup, OnlyErrorsThatAreNotTheNetworksAreCrashReports) {
    using BackendExtensions::ToError;
    LaunchAppOnSample();
    ExpectLog("too early");
    EXPECT_EQ(ToError(std::make_exception_ptr(std::runtime_error("too early"))), LocalGameError::Unknown);
    // Reports made before the load is through are held back; this one appears in the journal
    // later, as the first of the four.
    EXPECT_THAT(JsonJournal::Read(JournalCrashReporter::File()), testing::IsEmpty());
    WaitUntilLoaded();

    EXPECT_EQ(ToError(std::make_exception_ptr(LocalGameException(LocalGameError::AdsUnavailable))),
              LocalGameError::AdsUnavailable);
    EXPECT_EQ(ToError(std::make_exception_ptr(cloud::CloudError(cloud::ErrorCode::PermissionDenied, "no"))),
              LocalGameError::Timeout);
    // The network's word is in the inner exception alone, so the whole nesting has to be searched.
    // `ToError()` without an argument takes the exception being handled, and so is called inside
    // the handler.
    try {
        try {
            throw std::runtime_error("Service UNAVAILABLE");
        } catch (...) {
            std::throw_with_nested(std::logic_error("wrapped"));
        }
    } catch (...) {
        EXPECT_EQ(ToError(), LocalGameError::Timeout);
    }

    std::vector<std::string> kinds;
    for (const auto& entry : JsonJournal::Read(JournalCrashReporter::File())) kinds.push_back(entry["kind"]);
    // One entry for each `ToError` call, in order: the unknown error and the missing ads are
    // exceptions, while the two that map to a timeout are mere log entries.
    EXPECT_THAT(kinds, testing::ElementsAre("exception", "exception", "log", "log"));
}

} // namespace
} // namespace tendrio::app
