#include <utility>

#include "game/core/services/FenkWeek.h"
#include "platform/cloud/Client.h"
#include "tests/main/ExpectedLog.h"
#include "tests/main/FileTrouble.h"
#include "tests/play/online/OnlineTest.h"

namespace tendrio::game {
namespace {

using namespace std::chrono_literals;
using UnsentScores = OnlineTest;
constexpr std::chrono::seconds Week = 7 * 24h;

/// A player with a name, at the menu.
void GivenNamedPlayer(OnlineTest& test) {
    test.GivenRuns(2);
    test.LaunchOnline();
    test.StartRun();
    test.Die();
    test.SubmitProfile("Grace", "SE");
    test.TapWhenReady("GameOverPanel/MenuButton");
}

void ScoreAndDie(OnlineTest& test, int score) {
    test.StartRun();
    test.Sim().bonusScore += static_cast<float>(score) - test.Sim().score;
    test.Step(2);
    test.Die();
    test.WaitUntilShowing("GameOverPanel");
}

TEST_F(UnsentScores, ABestMadeWhileTheServerDoesNotAnswerIsOnTheBoardOnceItDoes) {
    GivenNamedPlayer(*this);
    const std::string row = "scores/" + Game().services.Leaderboard->Uid();
    Cloud().SetNetwork(TestCloud::MainDevice, TestCloud::Network::Silent);
    ScoreAndDie(*this, 376);
    const int best = Parts().progress.CurrentBest(GameMode::Endless);
    ASSERT_GE(best, 376);
    // Long enough for the client to give the submits up.
    Wait(12);
    ASSERT_NE(Cloud().Operator().Get(row)["endless"].AsInteger(), best);
    Cloud().SetNetwork(TestCloud::MainDevice, TestCloud::Network::Up);

    WaitForPeer("the best is on the board", [&] {
        Wait(0.02f);
        return Cloud().Operator().Get(row)["endless"].AsInteger() == best;
    });
}

/// The player's endless score on that week's board; 0 without a row.
std::int64_t WeeklyEndless(OnlineTest& test, int week) {
    const std::string row =
        "leaderboards/" + FenkWeek::DocId(week) + "/scores/" + test.Game().services.Leaderboard->Uid();
    return test.Cloud().Operator().Get(row)["endless"].AsInteger().value_or(0);
}

/// A weekly best of 900 or more, then a run of nothing once the week has turned: gives the two weeks' bests.
std::pair<int, int> ABestAndARunOfTheNextWeek(OnlineTest& test) {
    ScoreAndDie(test, 900);
    const int best = test.Game().services.Save->WeeklyBest();
    EXPECT_GE(best, 900);
    WallClock::Set(WallClock::Now() + Week);
    // The device's weekly records now belong to the new week.
    test.TapWhenReady("GameOverPanel/MenuButton");
    ScoreAndDie(test, 0);
    const int nextBest = test.Game().services.Save->WeeklyBest();
    EXPECT_LT(nextBest, best);
    return {best, nextBest};
}

void WaitUntilOnBoard(OnlineTest& test, int week, int score) {
    test.WaitForPeer(fmt::format("{} is on the board of week {}", score, week), [&] {
        test.Wait(0.02f);
        return WeeklyEndless(test, week) == score;
    });
}

/// Whether the game is restarted before the server has answered anything of the old week's.
class UnsentWeeklyBest : public OnlineTest, public testing::WithParamInterface<bool> {};

TEST_P(UnsentWeeklyBest, ReachesItsWeeksBoardAfterTheWeekHasTurned) {
    GivenNamedPlayer(*this);
    const int week = FenkWeek::Current();
    Cloud().SetNetwork(TestCloud::MainDevice, TestCloud::Network::Silent);
    const auto [best, nextBest] = ABestAndARunOfTheNextWeek(*this);

    Cloud().SetNetwork(TestCloud::MainDevice, TestCloud::Network::Up);
    if (GetParam()) {
        Restart();
        WaitUntilSignedIn();
    }
    WaitUntilOnBoard(*this, week, best);
    WaitUntilOnBoard(*this, week + 1, nextBest);
}

INSTANTIATE_TEST_SUITE_P(UnsentScores, UnsentWeeklyBest, testing::Bool(),
                         [](const auto& info) { return info.param ? "AcrossARestart" : "InTheSameLaunch"; });

TEST_F(UnsentScores, AWeeklyBestOfALaunchWithoutTheServerReachesItsBoardInTheNextWeek) {
    GivenNamedPlayer(*this);
    const int week = FenkWeek::Current();
    Cloud().TakeDown();
    Restart();
    ScoreAndDie(*this, 900);
    const int best = Game().services.Save->WeeklyBest();
    ASSERT_GE(best, 900);

    Cloud().BringBack();
    Restart(Week);
    WaitUntilSignedIn();
    WaitUntilOnBoard(*this, week, best);
}

TEST_F(UnsentScores, AWeeklyBestOfAGameAloneThatSawItsWeekTurnReachesItsBoard) {
    GivenNamedPlayer(*this);
    const int week = FenkWeek::Current();
    options.offline = true;
    Restart();
    WaitUntilTappable("EndlessCard");
    // The next run, still alone, is of the new week.
    const int best = ABestAndARunOfTheNextWeek(*this).first;

    options.offline = false;
    Restart();
    WaitUntilSignedIn();
    WaitUntilOnBoard(*this, week, best);
}

TEST_F(UnsentScores, ABoardThatRefusesAScoreForGoodHearsOfItOnce) {
    GivenNamedPlayer(*this);
    ILeaderboardService& boards = *Game().services.Leaderboard;
    // The boards take no week this far ahead, whatever is sent.
    boards.SubmitWeeklyScore(GameMode::Endless, 300, FenkWeek::Current() + 2, {});
    boards.SubmitWeeklyScore(GameMode::Endless, 300, FenkWeek::Current(), {});
    Wait(150);
    EXPECT_EQ(WeeklyEndless(*this, FenkWeek::Current()), 300);
    EXPECT_EQ(LogCount("SubmitWeeklyScore failed"), 1);
    EXPECT_EQ(LogCount("for good"), 1);

    Restart();
    WaitUntilSignedIn();
    Wait(70);
    EXPECT_EQ(LogCount("SubmitWeeklyScore failed"), 1);
}

TEST_F(UnsentScores, AScoreOfAWeekThatTheBoardsNoLongerTakeIsGivenUpWithoutASend) {
    GivenNamedPlayer(*this);
    const int week = FenkWeek::Current();
    const std::int64_t before = WeeklyEndless(*this, week);
    Cloud().SetNetwork(TestCloud::MainDevice, TestCloud::Network::Silent);
    ScoreAndDie(*this, 900);
    ASSERT_GT(Game().services.Save->WeeklyBest(), before);
    Cloud().SetNetwork(TestCloud::MainDevice, TestCloud::Network::Up);
    const int failedBefore = LogCount("SubmitWeeklyScore failed");
    Restart(2 * Week);
    WaitUntilSignedIn();
    Wait(70);

    EXPECT_EQ(WeeklyEndless(*this, week), before);
    EXPECT_EQ(LogCount("SubmitWeeklyScore failed"), failedBefore);
    EXPECT_EQ(LogCount("never reached the endless board of week"), 1);
}

/// A weekly best on its board, and then the device's own record of it lower, as an older copy of the device's records
/// would have it. Gives the best.
int BestOnTheBoardAndLowerOnTheDevice(OnlineTest& test, int week) {
    GivenNamedPlayer(test);
    ScoreAndDie(test, 900);
    const int best = test.Game().services.Save->WeeklyBest();
    WaitUntilOnBoard(test, week, best);
    test.Game().services.Save->SetWeeklyBest(best - 300);
    return best;
}

TEST_F(UnsentScores, ABoardIsNeverSentLessThanThePlayersOwnValueThere) {
    const int week = FenkWeek::Current();
    const int best = BestOnTheBoardAndLowerOnTheDevice(*this, week);
    Restart();
    WaitUntilSignedIn();
    Wait(5);
    EXPECT_EQ(WeeklyEndless(*this, week), best);

    // A higher one goes as ever.
    ScoreAndDie(*this, best + 100);
    ASSERT_GT(Game().services.Save->WeeklyBest(), best);
    WaitUntilOnBoard(*this, week, Game().services.Save->WeeklyBest());
}

TEST_F(UnsentScores, WhileTheDevicesScoresCannotBeReadNoLowerOneIsSent) {
    const int week = FenkWeek::Current();
    const int best = BestOnTheBoardAndLowerOnTheDevice(*this, week);
    const std::filesystem::path scores = cloud::Default().Folder() / "scores.json";
    FailingReads failing(scores);
    Restart();
    WaitUntilSignedIn();
    Wait(5);
    EXPECT_EQ(WeeklyEndless(*this, week), best);

    failing.Heal();
    Wait(70);
    EXPECT_EQ(WeeklyEndless(*this, week), best);
    ScoreAndDie(*this, best + 100);
    WaitUntilOnBoard(*this, week, Game().services.Save->WeeklyBest());
}

TEST_F(UnsentScores, TheCardShowsTheOwnRowOfABestThatTheBoardLacks) {
    GivenNamedPlayer(*this);
    ScoreAndDie(*this, 376);
    const int best = Parts().progress.CurrentBest(GameMode::Endless);
    // As the board stands while a submit that the server did not take waits to be sent again.
    Cloud().Operator().Set("scores/" + Game().services.Leaderboard->Uid(), {});
    Cloud().Operator().Set(
        "leaderboards/" + std::to_string(FenkWeek::Current()) + "/scores/" + Game().services.Leaderboard->Uid(), {});

    TapWhenReady("Board/PeriodToggle");
    WaitForText("Board/Row0/Name", "Grace  (YOU)");
    EXPECT_EQ(TextOf("Board/Row0/Score"), std::to_string(best));
    EXPECT_FALSE(IsShowing("Board/Row1"));
}

} // namespace
} // namespace tendrio::game
