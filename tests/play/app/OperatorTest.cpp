/*
 * Changes the operator's settings in the test cloud and checks how the app follows them. Remote
 * values are served and then read after a restart, through a bridge that outlives each launch; a
 * test group moves from assigned to exposed to left, and its stage is saved with the player. The
 * platform gate works on a running app instead: a change to its document brings up a message, and
 * closing that message requests the quit.
 */
#include "app/config/gate/PlatformService.h"
#include "app/config/remote/FenkRemoteTuningBridge.h"
#include "app/config/remote/RemoteConfigService.h"
#include "app/startup/Level.h"
#include "game/core/profile/ProfileRules.h"
#include "platform/device/Device.h"
#include "platform/scene/Application.h"
#include "tests/play/AppTest.h"
#include "tests/support/game/TestStore.h"

namespace tendrio::app {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

class RemoteValues : public AppTest {
protected:
    // Served values count from the next launch, so this restarts and waits until loading has
    // ended. References to services taken before the call must not be used after it.
    void Serve(std::string_view json) {
        Cloud().SetRemoteConfig(json);
        Restart(1min);
        WaitUntilLoaded();
    }

    // Reads the stage from the player's saved document, not from the running service; the frame
    // before it lets a pending save go out.
    RemoteTestingStageType SavedStage(std::string_view key) {
        Step();
        return FromValue<RemoteTestingStageType>(Saved("global/remote_config")["TestingCheckpoints"][key]["Type"]);
    }

    // Built with the fixture, before there is an app, and used across restarts. Without a service
    // its getters return an empty optional.
    FenkRemoteTuningBridge tuning;
};

TEST_F(RemoteValues, TheFirstOnesAnswerEveryKeyTheGameReadsWithoutAWarning) {
    EXPECT_FALSE(tuning.TryGetProfileEditPrice()) << "there is no service yet";
    LaunchAppOnSample();
    WaitUntilLoaded();
    // Every parameter must come from the server, so a key that the sample configuration lacks is
    // named by the failure message.
    for (const auto& parameter : The<RemoteConfigService>().AllParameters())
        EXPECT_EQ(parameter->Source(), ValueSource::Remote) << parameter->Key();
    const game::GameConfig& own = options.tuning;
    // The set that the bottles' rate is given for, which brings star mode as often as the shipped set of three.
    EXPECT_EQ(tuning.TryGetEnergyPickupsPerSet(), 2);
    EXPECT_TRUE(own.bottles.scaleRateWithSetSize);
    EXPECT_EQ(tuning.TryGetShieldInvincibleSeconds(), own.shield.invincibleSeconds);
    EXPECT_EQ(tuning.TryGetSpecialOfferVariant(), own.specialOffer.variant);
    EXPECT_EQ(tuning.TryGetGameplayDifficulty(), game::GameplayDifficulty::Standard);
    EXPECT_EQ(tuning.TryGetChallengerModePrice(), own.challenger.unlockGems);
    EXPECT_EQ(tuning.TryGetProfileEditPrice(), game::ProfileRules::RenameCost);
    // The extra parentheses keep the macro from splitting the braced value at its commas.
    EXPECT_EQ(tuning.TryGetInterstitialAdConfig(),
              (game::InterstitialAdConfig{own.interstitial.firstRunThreshold, own.interstitial.repeatRunInterval,
                                          own.interstitial.minRunDuration, own.interstitial.triggerTiming}));
    EXPECT_EQ(LogCount("Remote Config Value Found"), 0);
    EXPECT_EQ(LogCount("fetched keys"), 0);
}

TEST_F(RemoteValues, AnOperatorsTestChangesTheNextLaunchsRunAndIsMarkedExposed) {
    LaunchAppToMenu();
    // A group with 100 percent takes every player, so the outcome is certain: value 1, which is
    // Hard, instead of the 0 outside the test.
    Serve(R"({"gameplay_difficulty": {"value": 0, "groups": [{"name": "B", "percent": 100, "value": 1}]}})");
    EXPECT_EQ(SavedStage("gameplay_difficulty"), RemoteTestingStageType::Assigned);

    StartRun();
    EXPECT_EQ(Sim().Difficulty(), game::GameplayDifficulty::Hard);
    const auto& checkpoint = The<RemoteConfigService>().GameplayDifficulty->Checkpoint();
    // Being assigned happens at launch, but exposure waits for play. The reference follows the
    // live checkpoint, and stays usable because nothing restarts while it is polled.
    PlayUntil([&] { return checkpoint.Type == RemoteTestingStageType::Exposed; });
    EXPECT_EQ(SavedStage("gameplay_difficulty"), RemoteTestingStageType::Exposed);
}

TEST_F(RemoteValues, AGroupIsStableUntilTheTestEnds) {
    constexpr char Split[] = R"({"energy_mode_pickups": {"value": 1, "groups": [
        {"name": "A", "percent": 50, "value": 1}, {"name": "B", "percent": 50, "value": 2}]}})";
    LaunchAppOnSample();
    Serve(Split);
    const auto pickups = tuning.TryGetEnergyPickupsPerSet();
    // Which half the player lands in is not fixed, so the expected number is derived from the
    // group: 1 for A, 2 for B.
    EXPECT_EQ(pickups, The<RemoteConfigService>().EnergyModePickups->Group() == "A" ? 1 : 2);
    tuning.MarkEnergyVariantExposed();

    // The same split is served again after the exposure: the player keeps the group, and the saved
    // stage stays at exposed instead of falling back to assigned.
    Serve(Split);
    EXPECT_EQ(tuning.TryGetEnergyPickupsPerSet(), pickups);
    EXPECT_EQ(SavedStage("energy_mode_pickups"), RemoteTestingStageType::Exposed);
    // With the parameter gone from the configuration the test has ended, and the saved stage
    // records that the player left it.
    Serve("{}");
    EXPECT_EQ(SavedStage("energy_mode_pickups"), RemoteTestingStageType::Left);
}

TEST_F(RemoteValues, BadOnesAreIgnoredAndKeysFindTheirWay) {
    LaunchAppOnSample();
    ExpectLog("Exception Parsing Remote Value (challenger_mode_price)");
    AllowLog("Exception Parsing Remote Value");
    AllowLog("MappingError");
    // Each value is wrong in its own way: text for a number, a duration out of range, a negative
    // variant, a negative field inside an object. 4294967297 is 2^32 + 1, which would turn into 1,
    // a valid difficulty, if it were cut to 32 bits.
    Serve(R"({
        "challenger_mode_price": {"value": "5"}, "invincible_time": {"value": 1e300}, "specialoffer_mode": {"value": -1},
        "gameplay_difficulty": {"value": 4294967297}, "iAd_data": {"value": {"min_run_duration": -5}},
        "profile_edit_price": {"value": 70}, "PROFILE_EDIT_PRICE_release": {"value": 0},
        "energy_mode_pickups": {"value": 3}, "EnergyPickUpCount": {"value": 1}})");
    EXPECT_FALSE(tuning.TryGetChallengerModePrice());
    EXPECT_FALSE(tuning.TryGetShieldInvincibleSeconds());
    EXPECT_FALSE(tuning.TryGetSpecialOfferVariant());
    EXPECT_FALSE(tuning.TryGetGameplayDifficulty());
    EXPECT_FALSE(tuning.TryGetInterstitialAdConfig());
    // A price of 0 is a value like any other: the optional is filled, unlike those above.
    EXPECT_EQ(tuning.TryGetProfileEditPrice(), 0) << "the environment's key wins, in any case";
    EXPECT_EQ(tuning.TryGetEnergyPickupsPerSet(), 1) << "from the legacy key";
    // Read once more so that the count below proves that the legacy notice is logged once, not at
    // each read.
    tuning.TryGetEnergyPickupsPerSet();
    EXPECT_EQ(LogCount("Using the legacy"), 1);
}

TEST_F(RemoteValues, ASlowOrLostServerLeavesTheLastOnes) {
    LaunchAppOnSample();
    WaitUntilLoaded();
    auto& remote = The<RemoteConfigService>();
    // A silent server lets the request run into its time limit, while a lost one fails and falls
    // back to the cache. The two outcomes have different names, but both leave the earlier values
    // readable.
    for (const auto& [network, outcome] :
         {std::pair{TestCloud::Network::Silent, "timeout"}, {TestCloud::Network::Down, "cached_fallback"}}) {
        Wait(2);
        Cloud().SetNetwork(TestCloud::MainDevice, network);
        remote.ClearDatabaseState();
        // The load has to succeed within 5.1 seconds even when the server gives no answer, since
        // the start-up waits for it.
        EXPECT_TRUE(Host().Await(remote.PrepareDatabaseState({}), 5.1f).IsSuccess());
        EXPECT_EQ(remote.StartupLoadOutcome(), outcome);
        EXPECT_TRUE(remote.GetValue("TestConfig"));
    }
}

class Gate : public AppTest {
protected:
    // Updates named fields of an existing document. A dotted key such as "Android.Maintenance"
    // reaches into a nested map and leaves its neighbours alone.
    void Change(cloud::Map fields) {
        Cloud().Operator().Apply(cloud::WriteBatch().Update("config/platform", std::move(fields)));
    }

    void ExpectToBeTurnedAway(const std::string& reason) {
        // The message must be dismissed first, because closing it is what requests the quit. The
        // scene check then shows that no level is left running.
        EXPECT_THAT(DismissPopup(), HasSubstr(reason));
        EXPECT_TRUE(Application::Get().QuitRequested());
        EXPECT_EQ(Scenes::ActiveName(), "Intermission");
    }
};

TEST_F(Gate, MaintenanceDuringARunEndsIt) {
    LaunchAppToMenu();
    StartRun();
    Change({{"Android.Maintenance", true}});
    ExpectToBeTurnedAway("maintenance");
}

TEST_F(Gate, AnOutdatedBuildIsSentToTheStore) {
    // Appending ".0" to the app's own version gives a minimum that counts as newer than this
    // build. Maintenance is on as well, so the text also shows that the outdated build takes
    // precedence.
    Change({{"Android.Maintenance", true}, {"Android.MinimumVersion", std::string(Device::AppVersion()) + ".0"}});
    beforeStart = GivenAStore;
    LaunchApp();
    std::string opened;
    // Listens before the message is dismissed, as that is when the store page opens.
    const Subscription hearing = Device::UrlOpened().SubscribeScoped([&](std::string_view url) { opened = url; });
    ExpectToBeTurnedAway("new version");
    EXPECT_THAT(opened, HasSubstr("com.tendrio.game"));
    EXPECT_FALSE(The<BackendService>().IsInitialized());
}

TEST_F(Gate, OnlyWhatConcernsThisBuildClosesIt) {
    LaunchAppOnSample();
    WaitUntilLoaded();
    // Another platform's maintenance, a deleted document and a value of the wrong type each leave
    // the game open. The waits give an unwanted closing time to show.
    Change({{"IOS.Maintenance", true}});
    Wait(2);
    Cloud().Operator().Apply(cloud::WriteBatch().Delete("config/platform"));
    Wait(2);
    ExpectLog("Can't Convert");
    // Written with Set, since the document was just deleted and an update needs one that exists.
    Cloud().Operator().Set("config/platform", {{"Runtime", "two"}});
    Wait(2);
    EXPECT_TRUE(IsShowing("Sample/Count"));

    // Without its localized texts the gate falls back to a built-in message. The same change with
    // the texts in place asks the player to start the game again, as the next test expects.
    The<PlatformService>().StateLocalizations.Collection.Clear();
    Change({{"Runtime", 2}});
    ExpectToBeTurnedAway("can't run right now");
}

TEST_F(Gate, ClosingDuringALoadBringsNoLevelBack) {
    LaunchAppOnSample();
    // Runs right after the backend is initialized, so the gate closes while the level is still
    // loading.
    The<BackendService>().SchedulePostInitializationAction([&] { Change({{"Runtime", 2}}); });
    WaitUntilShowing("InfoPopup/Message");
    // Gives the interrupted load time to finish, so that a level wrongly brought back would be the
    // active scene in the check that follows.
    Wait(3);
    ExpectToBeTurnedAway("start the game again");
}

} // namespace
} // namespace tendrio::app
