#include "game/core/services/FenkWeek.h"
#include "tests/play/online/OnlineTest.h"

namespace tendrio::game {
namespace {

using UnsentScores = OnlineTest;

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
