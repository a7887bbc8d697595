/*
 * Plays the forced profile form and the leaderboard panel through the interface, with a cloud that
 * other players also write to. The profile tests bring the form up by dying in the run that makes
 * it due, then follow a name from refusal to acceptance or let the player out when the server is
 * down. The board tests post results as other players first, then read them back as rows or as a
 * rival inside a run.
 */
#include "tests/play/online/OnlineTest.h"

namespace tendrio::game {
namespace {

using testing::Contains;
using testing::HasSubstr;

using Profile = OnlineTest;
using Boards = OnlineTest;

TEST_F(Profile, IsRequiredAfterTheThirdRunAndCostsGemsToChange) {
    // Two runs are already counted, so the one started below is the third and its death brings up
    // the form.
    GivenRuns(2);
    LaunchOnline();
    Meet("Ada");
    StartRun();
    Die();
    WaitUntilShowing("UsernamePanel");
    EXPECT_FALSE(IsShowing("UsernamePanel/BackButton"));

    // Differs from the name met above in case alone, and is still refused as taken.
    SubmitProfile("ada", "SE");
    WaitUntil("the server answers", [&] { return !TextOf("UsernameError").empty(); });
    EXPECT_THAT(TextOf("UsernameError"), HasSubstr("taken"));
    EXPECT_FALSE(IsShowing("UsernamePanel/BackButton"));
    SubmitProfile("Grace", "SE");
    WaitUntilShowing("GameOverPanel");
    EXPECT_EQ(Game().services.Leaderboard->CountryCode(), "SE");

    SpendAllGems();
    // One gem short of the price of 50, so the change below is refused and the old name stays.
    EarnGems(49);
    WaitForText("Board/Row0/Name", "Grace  (YOU)");
    TapWhenReady("Board/Row0/EditName");
    SubmitProfile("Hopper", "US");
    EXPECT_THAT(TextOf("UsernameError"), HasSubstr("50"));
    EXPECT_EQ(Game().services.Leaderboard->Username(), "Grace");

    // 49 + 11 = 60 gems, and the change costs 50, which leaves 10. The form still holds the
    // refused entry, so confirming is enough.
    EarnGems(11);
    TapWhenReady("UsernamePanel/ConfirmButton");
    WaitForText("Board/Row0/Name", "Hopper  (YOU)");
    EXPECT_EQ(Game().Gems(), 10);
}

TEST_F(Profile, LetsThePlayerGoWhenTheServerCannotBeReached) {
    GivenRuns(2);
    LaunchOnline();
    StartRun();
    Die();
    WaitUntilShowing("UsernamePanel");
    Cloud().TakeDown();
    SubmitProfile("Grace", "SE");
    TapWhenReady("UsernamePanel/BackButton");
    TapWhenReady("GameOverPanel/MenuButton");
    ExpectWorkingMenu();

    Cloud().BringBack();
    Restart();
    // The name never reached the server, so the form is due again after a restart, without another
    // run.
    WaitUntilShowing("UsernamePanel");
}

TEST_F(Boards, ShowEachTabAndPeriod) {
    LaunchOnline();
    OtherPlayer ada = Meet("Ada"), bob = Meet("Bob");
    ada.PostScore(900);
    bob.PostScore(400);
    bob.PostStars(70);

    TapWhenReady("MenuPanel/RanksButton");
    WaitForText("LeaderboardPanel/Row0/Name", "Ada");
    WaitForText("LeaderboardPanel/Row1/Score", "400");
    TapWhenReady("LeaderboardPanel/Stars");
    Wait(1);
    EXPECT_FALSE(IsShowing("LeaderboardPanel/Row0")) << "Nobody has stars this week";
    TapWhenReady("LeaderboardPanel/Global");
    WaitForText("LeaderboardPanel/Row0/Name", "Bob");
    EXPECT_EQ(TextOf("LeaderboardPanel/Row0/Score"), "70");
}

TEST_F(Boards, PassingARivalPaysTwentyFivePointsOnce) {
    options.tuning.leaderboard.unlockDistance = 1;
    options.tuning.bots.enabled = false;
    LaunchOnline();
    Meet("Ada").PostScore(400);
    Restart();
    WaitUntilSignedIn();
    StartRun();
    PlayUntil([&] { return Parts().boards.rivals.CurrentRival(); });

    const auto raiseScoreTo = [&](float score) {
        Sim().stars.clear();
        // Tops up the bonus by the missing points and keeps the new total, so the difference
        // returned is just what the two steps paid.
        const float bonus = Sim().bonusScore += score - Sim().score;
        Step(2);
        return Sim().bonusScore - bonus;
    };
    EXPECT_EQ(raiseScoreTo(380), 0);
    EXPECT_THAT(VisibleTexts(), Contains("ADA"));
    // 401 passes the rival's 400 and pays 25; at 380 nothing was due, and at 500 the rival has
    // already been paid for.
    EXPECT_FLOAT_EQ(raiseScoreTo(401), 25);
    EXPECT_EQ(raiseScoreTo(500), 0);
}

} // namespace
} // namespace tendrio::game
