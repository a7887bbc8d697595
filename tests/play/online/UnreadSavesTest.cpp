#include <algorithm>
#include <filesystem>
#include <string>

#include "game/core/services/AccountLedger.h"
#include "game/core/services/FenkWeek.h"
#include "game/core/services/SaveKeys.h"
#include "platform/base/Files.h"
#include "platform/cloud/Client.h"
#include "platform/device/Preferences.h"
#include "tests/main/ExpectedLog.h"
#include "tests/main/FileTrouble.h"
#include "tests/play/online/OnlineTest.h"

namespace tendrio::game {
namespace {

using UnreadSaves = OnlineTest;

/// What the device counts of the player, and the two board rows that it sends them to.
struct Records {
    int best = 0;
    int totalStars = 0;
    int completedRuns = 0;
    int weeklyBest = 0;
    int weeklyStars = 0;
};

Records Counted(const ISaveService& save) {
    return {save.GetBest(GameMode::Endless), save.TotalStars(), save.CompletedRuns(), save.WeeklyBest(),
            save.WeeklyStars()};
}

void ScoreAndDie(OnlineTest& test, int score, int stars) {
    test.StartRun();
    test.Sim().bonusScore += static_cast<float>(score) - test.Sim().score;
    test.Sim().starsCollected += stars;
    test.Step(2);
    test.Die();
    test.WaitUntilShowing("GameOverPanel");
}

void PlayARun(OnlineTest& test, int score, int stars) {
    ScoreAndDie(test, score, stars);
    test.TapWhenReady("GameOverPanel/MenuButton");
}

/// A named player's first runs, the last of 100: gives the preferences as they were then, to put back later as an
/// older copy.
std::string PreferencesAfterTheFirstRuns(OnlineTest& test) {
    test.StartRun();
    test.Die();
    test.SubmitProfile("Grace", "SE");
    test.TapWhenReady("GameOverPanel/MenuButton");
    PlayARun(test, 100, 1);
    return ReadFile(test.DataPath() / "preferences.json").value();
}

TEST_F(UnreadSaves, ARunWhileTheNewestSaveFailsToReadAddsToItOnTheDeviceAndOnTheBoards) {
    AllowLog("read again before it is written");
    GivenRuns(2);
    LaunchOnline();
    const std::string older = PreferencesAfterTheFirstRuns(*this);
    const std::filesystem::path file = DataPath() / "preferences.json";
    PlayARun(*this, 389, 2);
    const Records before = Counted(*Game().services.Save);
    // The save before the newest is an older one, as a restored backup or a long-lived process leaves it.
    WriteFileAtomically(file.string() + ".previous", older);

    Records during;
    {
        const FailingReads failing(file);
        Restart();
        WaitUntilSignedIn();
        PlayARun(*this, 216, 2);
        during = Counted(*Game().services.Save);
        EXPECT_TRUE(std::filesystem::is_symlink(file)) << "written over";
    }
    Restart();
    WaitUntilSignedIn();

    const Records after = Counted(*Game().services.Save);
    EXPECT_EQ(after.best, std::max(before.best, during.best));
    EXPECT_EQ(after.totalStars, before.totalStars + 2);
    EXPECT_EQ(after.completedRuns, before.completedRuns + 1);
    EXPECT_EQ(after.weeklyBest, std::max(before.weeklyBest, during.weeklyBest));
    EXPECT_EQ(after.weeklyStars, before.weeklyStars + 2);

    const std::string uid = Game().services.Leaderboard->Uid();
    const auto row = [&](const std::string& board) { return Cloud().Operator().Get(board + "scores/" + uid); };
    const std::string week = "leaderboards/" + std::to_string(FenkWeek::Current()) + "/";
    WaitForPeer("the boards hold what the device counts", [&] {
        Wait(0.02f);
        return row("")["endless"].AsInteger() == after.best && row("")["stars"].AsInteger() == after.totalStars &&
               row(week)["endless"].AsInteger() == after.weeklyBest &&
               row(week)["stars"].AsInteger() == after.weeklyStars;
    });
}

/// Runs while the newest save cannot be read until the game quits, in launches one after the other: what each changed
/// waits beside the file, the next launch goes on from there, and the boards hear of each run at once.
TEST_F(UnreadSaves, RunsWhileTheNewestSaveFailsToReadUntilTheQuitAreKeptAndReachTheBoards) {
    AllowLog("read again before it is written");
    GivenRuns(2);
    LaunchOnline();
    const std::string older = PreferencesAfterTheFirstRuns(*this);
    const std::filesystem::path file = DataPath() / "preferences.json";
    PlayARun(*this, 389, 2);
    const Records before = Counted(*Game().services.Save);
    WriteFileAtomically(file.string() + ".previous", older);

    const std::string uid = Game().services.Leaderboard->Uid();
    const auto boardBest = [&] { return Cloud().Operator().Get("scores/" + uid)["endless"].AsInteger(); };
    int best = 0;
    int shown = 0;
    {
        const FailingReads failing(file);
        for (int launch = 1; launch <= 2; ++launch) {
            Restart();
            WaitUntilSignedIn();
            // From the older copy at first, then from what the launch before left.
            if (launch == 1) shown = Game().services.Save->CompletedRuns();
            PlayARun(*this, before.best + 100 * launch, 2);
            best = Game().services.Save->GetBest(GameMode::Endless);
            ASSERT_GT(best, before.best);
            WaitForPeer("the board has the run's best", [&] {
                Wait(0.02f);
                return boardBest() == best;
            });
        }
        // One more launch that cannot read the file: the two runs are there.
        Restart();
        WaitUntilSignedIn();
        EXPECT_EQ(Game().services.Save->CompletedRuns(), shown + 2);
        EXPECT_TRUE(std::filesystem::is_symlink(file)) << "written over";
    }
    for (int launch = 0; launch < 2; ++launch) {
        Restart();
        WaitUntilSignedIn();
        const Records after = Counted(*Game().services.Save);
        EXPECT_EQ(after.best, best);
        EXPECT_EQ(after.totalStars, before.totalStars + 4);
        EXPECT_EQ(after.completedRuns, before.completedRuns + 2);
    }
    EXPECT_FALSE(std::filesystem::exists(DataPath() / "preferences.waiting.json"));
}

/// A run whose preferences cannot be written, as on a full disk: the boards hear of it at once, and what it changed
/// waits beside the file for the next launch.
TEST_F(UnreadSaves, ARunWhosePreferencesCannotBeWrittenReachesTheBoardsAndTheNextLaunch) {
    AllowLog("Cannot write");
    GivenRuns(2);
    LaunchOnline();
    PreferencesAfterTheFirstRuns(*this);
    const Records before = Counted(*Game().services.Save);
    const std::filesystem::path obstacle = DataPath() / "preferences.json.new";
    std::filesystem::create_directory(obstacle);
    PlayARun(*this, before.best + 100, 2);
    const int best = Game().services.Save->GetBest(GameMode::Endless);
    ASSERT_GT(best, before.best);
    const std::string uid = Game().services.Leaderboard->Uid();
    WaitForPeer("the board has the run's best", [&] {
        Wait(0.02f);
        return Cloud().Operator().Get("scores/" + uid)["endless"].AsInteger() == best;
    });
    Restart();
    WaitUntilSignedIn();
    std::filesystem::remove(obstacle);
    Restart();
    WaitUntilSignedIn();
    const Records after = Counted(*Game().services.Save);
    EXPECT_EQ(after.best, best);
    EXPECT_EQ(after.totalStars, before.totalStars + 2);
    EXPECT_EQ(after.completedRuns, before.completedRuns + 1);
}

/// The player's stars as the account's saved document on the server has them.
std::int64_t StarsOfTheAccount(OnlineTest& test) {
    test.WaitForPeer("the saves are sent", [] { return cloud::Default().Documents().PendingSaveCount() == 0; });
    const std::string uid = test.Game().services.Leaderboard->Uid();
    const cloud::Value inventory = test.Cloud().Operator().Get("users/" + uid + "/global/global_inventory");
    for (const cloud::Value& entry : inventory["Collection"].Items()) {
        if (entry["ItemID"] == "star") return entry["Value"].AsInteger().value();
    }
    return 0;
}

/// The stars that the device counted since; a run may pick up more than it was given.
int Gained(OnlineTest& test, const Records& before) {
    return test.Game().services.Save->TotalStars() - before.totalStars;
}

void BackToTheApp(OnlineTest& test) {
    test.Restart();
    test.WaitUntilLoaded();
    test.WaitUntilTappable("EndlessCard");
}

/// With the app, whose wallet is the account's: what runs earn while the newest save cannot be read reaches the
/// account and stays there once the file reads again, what the newest file still owed the account reaches it too, and
/// the best that the file holds is never written over by a lower run that only the older copy would have let pass.
TEST_F(UnreadSaves, ARunWhileTheNewestSaveFailsToReadReachesTheAccountOnceAndNoRecordGoesDown) {
    AllowLog("read again before it is written");
    GivenRuns(2);
    LaunchAppToMenu();
    const std::string older = PreferencesAfterTheFirstRuns(*this);
    const std::filesystem::path file = DataPath() / "preferences.json";
    PlayARun(*this, 5000, 2);
    const std::int64_t stars = Game().services.Wallet->Get(Currency::Star);
    const Records before = Counted(*Game().services.Save);
    // What this device earned alone since, as a launch without the account leaves it, which the account lacks yet.
    constexpr int HeldAlone = 4;
    {
        Preferences newest(file);
        AccountLedger ledger = AccountLedger::Read(newest);
        ledger.Hold("0c", Currency::Star, HeldAlone);
        ledger.Write(newest);
        newest.SetInt(SaveKeys::KEY_STARS, newest.GetInt(SaveKeys::KEY_STARS) + HeldAlone);
    }
    WriteFileAtomically(file.string() + ".previous", older);

    {
        FailingReads failing(file);
        BackToTheApp(*this);
        const int counted = Game().services.Save->TotalStars();
        PlayARun(*this, 216, 2);
        EXPECT_EQ(Game().services.Wallet->Get(Currency::Star), stars + Game().services.Save->TotalStars() - counted);
        failing.Heal();
        // The first save after the heal takes the file in; the run after it is judged against what the file held.
        PlayARun(*this, 50, 0);
        PlayARun(*this, 300, 3);
        EXPECT_EQ(Parts().progress.CurrentBest(GameMode::Endless), before.best);
        EXPECT_EQ(Game().services.Wallet->Get(Currency::Star), stars + Gained(*this, before) + HeldAlone);
    }
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(fmt::format("launch {} after the file healed", launch + 1));
        BackToTheApp(*this);
        const int gained = Gained(*this, before);
        EXPECT_GE(gained, 5);
        EXPECT_EQ(Game().services.Wallet->Get(Currency::Star), stars + gained + HeldAlone);
        EXPECT_EQ(StarsOfTheAccount(*this), stars + gained + HeldAlone);
        const Records after = Counted(*Game().services.Save);
        EXPECT_EQ(after.best, before.best);
        EXPECT_EQ(after.completedRuns, before.completedRuns + 3);
    }
}

/// Without the account, whose boards would bring a best back: a best that the file held when it healed is never written
/// over by a lower run that only the older copy would have let pass.
TEST_F(UnreadSaves, NoBestGoesDownWhenTheNewestSaveReadsAgain) {
    AllowLog("read again before it is written");
    LaunchToMenu();
    PlayARun(*this, 100, 0);
    const std::filesystem::path file = DataPath() / "preferences.json";
    const std::string older = ReadFile(file).value();
    PlayARun(*this, 5000, 0);
    const int best = Parts().progress.CurrentBest(GameMode::Endless);
    WriteFileAtomically(file.string() + ".previous", older);

    FailingReads failing(file);
    Restart();
    WaitUntilTappable("EndlessCard");
    ASSERT_LT(Parts().progress.CurrentBest(GameMode::Endless), best);
    PlayARun(*this, 216, 0);
    failing.Heal();
    // The first save after the heal takes the file in; the run after it is judged against what the file held.
    PlayARun(*this, 50, 0);
    PlayARun(*this, 300, 0);
    EXPECT_EQ(Parts().progress.CurrentBest(GameMode::Endless), best);
    EXPECT_EQ(Game().services.Save->GetBest(GameMode::Endless), best);
    Restart();
    WaitUntilTappable("EndlessCard");
    EXPECT_EQ(Game().services.Save->GetBest(GameMode::Endless), best);
}

} // namespace
} // namespace tendrio::game
