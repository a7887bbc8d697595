/*
 * Plays races against bots through the real menus and checks the result, the name tags, the popups
 * and the way out. The fixture brings each test to the point where the player has just dropped
 * into a race, so the tests begin in the middle of play. They read the race through the driver's
 * parts and compare it with what the screen and the save say.
 */
#include "game/driver/Collaborators.h"
#include "platform/base/Format.h"
#include "platform/ui/text/Label.h"
#include "tests/play/GameTest.h"
#include "tests/support/game/OnlineGamePlayer.h"

namespace tendrio::game {
namespace {

class Races : public testing::Test, public OnlineGamePlayer {
protected:
    // Seed, tuning and save are set before the launch, so that the game starts up with them. The
    // mode unlocked here is what the taps below go through.
    Races() {
        Random::Seed(1);
        options.tuning = LoadTuning(StandardTuningPath().replace_filename("races.json"));
        save.SetPvpUnlocked(true);
        save.SetLastMode(GameMode::TimeTrial);
        LaunchToMenu();
        TapWhenReady("ChallengerModeButton");
        TapWhenReady("ChallengerRacePanel/FindButton");
        Drop();
    }
};

TEST_F(Races, RunToTheirResultAndCountOnce) {
    const ChallengerRace& race = *Driver().Parts().race.Race();
    RaceUntil([&] { return IsShowing("ChallengerRaceResultPanel"); });
    Wait(1);
    EXPECT_TRUE(race.Complete());
    // The player is the first racer. Places count from 1 but the rows of the panel from 0, so
    // place 1 is looked up as Place0. The test accepts any place and expects a win to be counted
    // for the first alone.
    const int place = race.Racers().front().Place;
    EXPECT_THAT(TextOf(Format("Place{0}/Name", place - 1)), testing::HasSubstr("YOU"));
    EXPECT_EQ(save.ChallengerRaceFinishes(), 1);
    EXPECT_EQ(save.ChallengerRaceWins(), place == 1 ? 1 : 0);

    TapWhenReady("ChallengerRaceResultPanel/ContinueButton");
    TapWhenReady("ChallengerRacePanel/BackButton");
    // The mode chosen before the race must still be the one ticked in the menu.
    WaitUntilShowing("TimeTrialCard/Check");
}

TEST_F(Races, NameTheBotsInFullOnTheGrid) {
    const RaceFlow& flow = Driver().Parts().race;
    const ChallengerRace& race = *flow.Race();
    const auto tagOf = [&](int bot) -> const Label& { return Find<Label>(Format("BotLabel{0}", bot)); };
    RaceUntil([&] { return race.HasStarted() && race.Elapsed() > 0.5f; });
    int named = 0;
    for (int bot = 0; bot < 3; ++bot) {
        // A tag may be inactive at this moment and is then skipped; the count makes sure that the
        // test does not pass with no tag seen.
        if (!tagOf(bot).ActiveSelf()) continue;
        ++named;
        EXPECT_EQ(tagOf(bot).GetColor().a, 1);
        // Racer 0 is the player, so bot 0 is racer 1.
        EXPECT_EQ(tagOf(bot).Text(), race.Racers()[bot + 1].Name);
    }
    EXPECT_GT(named, 0);
}

TEST_F(Races, ShowPopupsThoughTheUsualHudIsHidden) {
    Sim().Emit(SimEventKind::NearMiss, Sim().player);
    Wait(0.3f);
    EXPECT_FALSE(IsShowing("HudContainer"));
    EXPECT_TRUE(IsShowing("Popup0"));
}

TEST_F(Races, PauseDuringARespawnAndLeaveNothingBehindWhenQuit) {
    const ChallengerRace& race = *Driver().Parts().race.Race();
    Die();
    TapWhenReady("ChallengerRaceHud/PauseButton");
    const float elapsed = race.Elapsed();
    Wait(1);
    // The comparison is exact: a paused race may not gain even one step.
    EXPECT_EQ(race.Elapsed(), elapsed);
    TapWhenReady("PausePanel/ResumeButton");
    // The respawn that the pause interrupted has to go on to its end after resuming.
    WaitUntil("the hero is back", [&] { return Game().IsPlaying(); });

    PressKey(Key::Escape);
    TapWhenReady("PausePanel/MenuButton");
    // An ordinary run after quitting shows whether the race left its rules, its display or a
    // counted finish behind.
    StartRun();
    EXPECT_FALSE(Sim().DistanceRace());
    EXPECT_FALSE(IsShowing("ChallengerRaceHud"));
    EXPECT_EQ(save.ChallengerRaceFinishes(), 0);
}

} // namespace
} // namespace tendrio::game
