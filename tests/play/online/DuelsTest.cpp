/*
 * Plays duels from the menu to the result: against a ghost picked from the leaderboard, and
 * against a challenger who is another player's posted run or a bot. A ghost duel needs a run on
 * the board first, so the tests either play one and come back on a second device, or post one as
 * another player. A duel starts with the player waiting, Drop sets it going, and its state is read
 * from the contest, the simulation and the labels on screen. Other tests interrupt the flow with a
 * due profile, a cancelled search or a pause.
 */
#include "game/core/content/TendrioSkinCatalog.h"
#include "platform/base/Strings.h"
#include "platform/graphics/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"
#include "tests/play/online/OnlineTest.h"

namespace tendrio::game {
namespace {

using testing::Contains;

class Duels : public OnlineTest {
protected:
    // Needs the menu on screen and a top row that offers a duel. Returns once the run is live but
    // before the drop, so the caller can still look at the level before calling Drop.
    void ChallengeTheLeader() {
        TapWhenReady("MenuPanel/RanksButton");
        TapWhenReady("LeaderboardPanel/Row0/Challenge");
        WaitUntil("the duel starts", [&] { return Game().RunIsLive(); });
    }

    void OpenChallenger() {
        // Writes the unlock straight to the save, which skips the purchase that has its own test.
        save.SetPvpUnlocked(true);
        TapWhenReady("ChallengerModeButton");
    }

    // Call it during a duel or while its result shows: value() has nothing to return when there is
    // no versus contest.
    const VersusContext& Versus() const { return Game().contest.versus.value(); }

    // Unpacked by position in a structured binding, so the order of the fields matters: swapping
    // level and score would still compile.
    struct PostedRun {
        int level = 0, score = 0;
        std::string name;
    };

    /// A first player leaves a run of six seconds on the board, and a second one on another device signs in.
    PostedRun PostARunAndComeBackAsAnotherPlayer() {
        LaunchOnline();
        StartRun();
        PostedRun posted{.level = Sim().InitialLevelChecksum()};
        FlyUnharmedUntil([&] { return Game().run.elapsed > 6; });
        Die();
        posted.score = Game().Score();
        posted.name = Game().services.Leaderboard->Username();
        // Leaves time for the run to be posted before the restart below.
        Wait(1);

        // Both players share this one save, so the first one's bests are wiped before the second
        // signs in.
        save.SetBest(GameMode::Endless, 0);
        save.SetWeeklyBest(0);
        save.SetHasRated(true);
        device = "second";
        Restart();
        WaitUntilSignedIn();
        return posted;
    }
};

TEST_F(Duels, ASecondPlayerRacesTheFirstOnesGhostAndAgainInARematch) {
    const auto [level, firstScore, firstName] = PostARunAndComeBackAsAnotherPlayer();
    ChallengeTheLeader();
    EXPECT_EQ(Sim().InitialLevelChecksum(), level);
    Drop();
    Die();
    // The player is out at once while the ghost still has its six seconds to fly, so the duel goes
    // on without them.
    EXPECT_EQ(Versus().Phase(), VersusPhase::Spectating);
    WaitUntilShowing("VersusResultPanel");
    EXPECT_EQ(Versus().OpponentName(), firstName);
    EXPECT_EQ(TextOf("VersusResultPanel/Title"), "DEFEAT");
    EXPECT_EQ(TextOf("Them/Score"), FormatValue(firstScore, "n0"));

    TapWhenReady("AgainButton");
    EXPECT_EQ(Sim().InitialLevelChecksum(), level);
    Drop();
    // The condition never holds, so the flight lasts until the run itself is over, well past the
    // ghost's score.
    FlyUnharmedUntil([] { return false; });
    WaitUntilShowing("VersusResultPanel");
    EXPECT_EQ(TextOf("VersusResultPanel/Title"), "VICTORY");
    EXPECT_GT(Game().Score(), firstScore);
}

TEST_F(Duels, ANewPlayersBestFromTheTutorialIsRacedOnBothBoardsOnceALaterRunLeftAGhost) {
    options.offline = false;
    // Reads the device when it is called, not here, so the change to "second" further down counts
    // at the restart.
    beforeStart = [this] { Cloud().Configure(device); };
    save.SetIntroSeen(true);
    save.SetHasRated(true);
    LaunchGame();
    WaitUntilSignedIn();
    StartRun();
    ASSERT_TRUE(Game().run.tutorial);
    // Flying past 8 seconds as well as finishing the tutorial keeps this score above that of the
    // later run, which stops after 3.
    FlyUnharmedUntil([&] { return save.TutorialDone() && Game().run.elapsed > 8; });
    Die();
    const int best = Game().Score();
    const std::string name = Game().services.Leaderboard->Username();
    TapWhenReady("GameOverPanel/MenuButton");
    StartRun();
    const int level = Sim().InitialLevelChecksum();
    FlyUnharmedUntil([&] { return Game().run.elapsed > 3; });
    Die();
    const int later = Game().Score();
    ASSERT_LT(later, best) << "the later run sets no best";
    Wait(1);

    save.SetBest(GameMode::Endless, 0);
    save.SetWeeklyBest(0);
    device = "second";
    Restart();
    WaitUntilSignedIn();
    TapWhenReady("MenuPanel/RanksButton");
    for (const char* period : {"Weekly", "Global"}) {
        SCOPED_TRACE(period);
        TapWhenReady(std::string("LeaderboardPanel/") + period);
        // The row keeps the tutorial's best score although the ghost behind its button comes from
        // the later, lower run.
        WaitForText("LeaderboardPanel/Row0/Score", FormatValue(best, "n0"));
        EXPECT_EQ(TextOf("LeaderboardPanel/Row0/Name"), name);
        WaitUntilTappable("LeaderboardPanel/Row0/Challenge", 5);
    }
    TapWhenReady("LeaderboardPanel/Row0/Challenge");
    WaitUntil("the duel starts", [&] { return Game().RunIsLive(); });
    EXPECT_EQ(Sim().InitialLevelChecksum(), level) << "the ghost is the later run's";
    EXPECT_EQ(Versus().OpponentName(), name);
}

TEST_F(Duels, AGhostOutOfSightIsMarkedAtTheEdgeWithHowFarItIs) {
    const std::string firstName = PostARunAndComeBackAsAnotherPlayer().name;
    ChallengeTheLeader();
    Drop();
    // The player hangs on, and the ghost flies on down.
    Press(ThumbRest());
    DuelSession& duel = Parts().duel;
    // Samples the track afresh at each call, so the position follows the playback time.
    const auto ghost = [&] { return duel.Track().Sample(duel.GhostPlaybackTime()).value(); };
    WaitUntil("the ghost is out of sight", [&] { return ghost().y - Sim().cameraY > 900; }, 10);
    ASSERT_NE(Sim().player.attached, nullptr);
    // One more frame lets the label catch up with the position that is measured next.
    Step();

    // Ten world units make a metre, rounded to the nearest: 1234 units read as 123m. The ghost is
    // further down and so ahead, which the label shows as ▲.
    const int metres = static_cast<int>(std::rint(std::abs(ghost().y - Sim().player.y) / 10));
    ASSERT_GT(metres, 0);
    // The label sets its text in capitals.
    EXPECT_EQ(TextOf("GhostLabel"), ToUpper(Format("{0}  ▲{1}m", firstName, metres)));
    Release();
}

TEST_F(Duels, AProfileThatFallsDueBeforeARematchEndsInAWorkingMenu) {
    // With two runs counted, the duel itself is the third, so asking for a rematch brings up the
    // profile form instead.
    GivenRuns(2);
    save.SetLastMode(GameMode::TimeTrial);
    save.SetHasRated(true);
    LaunchOnline();
    Meet("Ada").PostRun(options.tuning, 7, 3);
    ChallengeTheLeader();
    Drop();
    Die();
    TapWhenReady("AgainButton");
    SubmitProfile("Grace", "SE");
    ExpectWorkingMenu();
}

TEST_F(Duels, AProfileThatFallsDueBetweenChallengersEndsInAWorkingMenu) {
    GivenRuns(2);
    save.SetHasRated(true);
    LaunchOnline();
    OpenChallenger();
    TapWhenReady("ChallengerPanel/FindButton");
    Drop();
    Die();
    TapWhenReady("ChallengerResultPanel/ContinueButton");
    TapWhenReady("ChallengerPanel/FindButton");
    WaitUntilShowing("UsernamePanel");
    // The contest is already gone while the form shows, so submitting it has no half-started duel
    // to return to.
    EXPECT_FALSE(Game().InVersus());
    SubmitProfile("Grace", "SE");
    ExpectWorkingMenu();
}

TEST_F(Duels, BoardsOfferNoneUnlessTheTuningSaysSo) {
    options.tuning.ghostDuel = {};
    LaunchOnline();
    Meet("Ada").PostRun(options.tuning, 7, 3);
    TapWhenReady("MenuPanel/RanksButton");
    // Waits for the row to load first; otherwise the missing button would prove nothing.
    WaitForText("LeaderboardPanel/Row0/Name", "Ada");
    EXPECT_FALSE(IsShowing("LeaderboardPanel/Row0/Challenge"));
}

TEST_F(Duels, TheChallengerIsBoughtAndFindsARealOpponent) {
    options.tuning.challenger.earlyExitChance = 0;
    LaunchAppToMenu();
    WaitUntilSignedIn();
    const GhostRun run = Meet("Ada").PostRun(options.tuning, 7, 12);
    SpendAllGems();
    TapWhenReady("ChallengerModeButton");
    TapWhenReady("UnlockButton");
    // Without gems the tap changes nothing. With 60 the same tap unlocks for 50 and leaves 10.
    EXPECT_FALSE(save.PvpUnlocked());
    EarnGems(60);
    TapWhenReady("UnlockButton");
    EXPECT_EQ(Game().Gems(), 10);

    TapWhenReady("ChallengerPanel/FindButton");
    WaitForText("TheirPlate/Name", "ADA");
    Drop();
    // The player gets the seed of the posted run, and that run's score is the target to beat.
    EXPECT_EQ(Sim().RunSeed(), run.seed);
    EXPECT_EQ(Versus().Target(), run.score);
    Die();
    WaitUntilShowing("ChallengerResultPanel");
    EXPECT_EQ(Versus().Outcome(), VersusOutcome::Loss);
    TapWhenReady("ChallengerResultPanel/ContinueButton");
    TapWhenReady("ChallengerPanel/CloseButton");
    EXPECT_FALSE(Game().InVersus());
    EXPECT_TRUE(Game().PvpUnlocked());
}

TEST_F(Duels, TheChallengerIsABotWhenNobodyIsFound) {
    options.tuning.challenger.earlyExitChance = 1;
    // The bot's skin is never the player's, so it cannot be the pink that stands for any rival.
    save.SetSelectedSkin(TendrioColor::Pink);
    LaunchOnline();
    OpenChallenger();
    TapWhenReady("ChallengerPanel/FindButton");
    WaitForText("TheirPlate/Name", "NOVA");
    Drop();
    FlyUnharmedUntil([] { return false; });
    WaitUntilShowing("ChallengerResultPanel");
    EXPECT_EQ(Versus().Outcome(), VersusOutcome::Win);
    EXPECT_EQ(TextOf("TheirScore"), FormatValue(Parts().duel.OpponentFinalScore().value()));

    const TendrioColor worn = Parts().bots.Track().SkinColor();
    // Pink also stands for any rival, so the picture check below can tell the bot's own skin from
    // it just when the two differ.
    ASSERT_NE(worn, TendrioColor::Pink);
    const auto pictureOf = [](TendrioColor color) {
        return Resources::Load<Sprite>(TendrioSkinCatalog::GetSkin(color).icon);
    };
    EXPECT_EQ(Find<Image>("ChallengerResultPanel/TheirTile/Duelist/Hero").GetSprite(), pictureOf(worn))
        << "as the bot was drawn in the run";
}

TEST_F(Duels, ACancelledSearchStartsNothing) {
    LaunchOnline();
    OpenChallenger();
    TapWhenReady("ChallengerPanel/FindButton");
    TapWhenReady("ChallengerPanel/CloseButton");
    // Gives the abandoned search time to start a duel, if it were still going.
    Wait(8);
    ExpectWorkingMenu();
}

TEST_F(Duels, ACancelledSearchDoesNotAnswerTheNextOne) {
    LaunchToMenu();
    OpenChallenger();
    TapWhenReady("ChallengerPanel/FindButton");
    // Closes one second before the first search is due to end, so a late answer from it would fall
    // into the second search.
    Wait(options.tuning.challenger.searchSeconds - 1);
    TapWhenReady("ChallengerPanel/CloseButton");
    OpenChallenger();
    TapWhenReady("ChallengerPanel/FindButton");
    Drop();
    EXPECT_EQ(Versus().OpponentName(), "KITE") << "The first search had found NOVA";
}

TEST_F(Duels, ABotDropsWithThePlayerAndLeavesAtAPause) {
    LaunchToMenu();
    StartRun();
    PlayFor(0.3f);
    EXPECT_THAT(VisibleTexts(), Contains("RACING NOVA"));
    EXPECT_EQ(TextOf("GhostLabel"), "NOVA");
    PressKey(Key::Escape);
    // The pause takes the bot out of the run, and its name tag goes with it.
    EXPECT_FALSE(Parts().bots.BotIsLive());
    EXPECT_FALSE(IsShowing("GhostLabel"));
}

} // namespace
} // namespace tendrio::game
