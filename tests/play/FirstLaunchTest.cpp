/*
 * A new player's first minutes are played through: splash, intro, tutorial, death and the return
 * to the menu, along with a broken intro and a player who never grabs. Tests begin at the splash
 * with LaunchFromTheStart or go on to the game with LaunchGame, then compare the simulation,
 * `save` and the named UI elements. Whatever shapes the launch, such as SetIntroSeen, the scripted
 * services or a replaced clip, is set up before it.
 */
#include "game/core/tutorial/LevelDefinition.h"
#include "game/driver/Collaborators.h"
#include "platform/base/Files.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"
#include "platform/video/VideoClip.h"
#include "tests/main/ExpectedLog.h"
#include "tests/play/GameTest.h"

namespace tendrio::game {
namespace {

using FirstLaunch = GameTest;

TEST_F(FirstLaunch, TheSplashFillsItsBarQuicklyThenSteadilyAndOpensTheGameOnAFullOne) {
    LaunchFromTheStart();
    const Image& bar = Find<Image>("Splash/Loading/Fill");
    // The game is there at once, so the bar only slows down for show: 0.8 a second up to 0.3, then 0.35, then 0.9.
    for (const auto& [seconds, filled] : {std::pair{0.375f, 0.3f}, {1.571f, 0.85f}, {0.167f, 1.0f}}) {
        // The waits add up, each at its own speed: 0.375 x 0.8 gives 0.3, then 1.571 x 0.35 adds
        // 0.55, and 0.167 x 0.9 adds the last 0.15.
        Wait(seconds);
        EXPECT_NEAR(bar.FillAmount(), filled, 0.02f);
    }
    EXPECT_TRUE(IsShowing("Splash/Logo")) << "the full bar stays a moment";
    WaitUntilHidden("Splash/Logo", 0.3f);
}

TEST_F(FirstLaunch, OnlyANewPressSkipsTheIntro) {
    LaunchFromTheStart();
    Wait(2);
    EXPECT_TRUE(IsShowing("Splash/Logo"));
    // This press starts on the splash and is held into the intro. Neither the held finger nor its
    // release may skip the intro; only the fresh tap further down does.
    Press(ThumbRest());
    WaitUntilShowing("Fenk Intro Overlay", 1);
    Wait(0.7f);
    Release();
    EXPECT_TRUE(IsShowing("Fenk Intro Overlay"));
    // The intro counts as seen while it is still showing, before anyone skips it.
    EXPECT_TRUE(save.IntroSeen());

    TapAt(ThumbRest());
    WaitUntilHidden("Fenk Intro Overlay", 0.6f);
    Wait(0.2f);
    EXPECT_NEAR(Find<Image>("UI/Fade").GetColor().a, 0.6f, 0.1f) << "the game fades in";
    Wait(1);
    EXPECT_EQ(Find<Image>("UI/Fade").GetColor().a, 0);
    EXPECT_TRUE(Sim().hangingStart);
    EXPECT_EQ(save.LifetimeRuns(), 1);
}

TEST_F(FirstLaunch, TheTutorialComesOnceButTheBestAndTheStarsStay) {
    LaunchGame();
    Step();
    TapAt(ThumbRest());
    Drop();
    EXPECT_TRUE(Game().run.tutorial);
    WaitUntilShowing("Hint");
    // At least one star is needed, since a count of zero after the restart would not show that
    // stars were kept.
    PlayUntil([&] { return save.TutorialDone() && Sim().starsCollected > 0; });
    Die();
    WaitUntilShowing("GameOverPanel/NewBest");
    const int best = Game().Score();
    const int stars = Sim().starsCollected;
    ASSERT_GT(stars, 0);
    TapWhenReady("GameOverPanel/MenuButton");
    WaitUntilShowing("MenuPanel");

    Restart();
    WaitUntilTappable("EndlessCard");
    EXPECT_EQ(TextOf("EndlessCard/Best"), std::to_string(best));
    EXPECT_EQ(TextOf("StarsCount"), std::to_string(stars));
    StartRun();
    EXPECT_FALSE(Game().run.tutorial);
}

TEST_F(FirstLaunch, APlayerWhoNeverGrabsIsHelpedAfterThreeTries) {
    // The services are put in place when the game starts, so this has to come before LaunchGame.
    GivenScriptedServices();
    save.SetIntroSeen(true);
    LaunchGame();
    StartRun();
    // The test itself never grabs, so an attached player can only be the coach's doing. By then
    // three failed tries must have been reported.
    WaitUntil("the coach grabs", [&] { return Sim().player.attached != nullptr; });
    EXPECT_THAT(reports->funnel, testing::ElementsAre("1 fail", "2 fail", "3 fail"));
    WaitUntilShowing("Hint", 2);
    EXPECT_THAT(TextOf("Hint"), testing::HasSubstr("Let go to fly"));
}

TEST_F(FirstLaunch, TheFirstRunHangsForLessTimeBeforeItAsksForTheTap) {
    options.tuning.specialOffer.enabled = false;
    save.SetIntroSeen(true);
    LaunchGame();
    const RunOpening& opening = Driver().Parts().opening;
    // The hold and the zoom-out, scaled down on the tutorial's run.
    for (const auto& [tutorialDone, seconds] : {std::pair{false, 0.4f * (0.7f + 0.95f)}, {true, 0.7f + 0.95f}}) {
        SCOPED_TRACE(tutorialDone ? "a later run" : "the tutorial's run");
        // The flag is set before the card is tapped, so that the run which starts there is of the
        // wanted kind.
        save.SetTutorialDone(tutorialDone);
        TapWhenReady("EndlessCard");
        EXPECT_EQ(opening.Phase(), IntroPhase::Hold);
        WaitUntil("the tap is asked for", [&] { return opening.AwaitsDrop(); });
        EXPECT_EQ(Game().run.tutorial, !tutorialDone);
        // The hold and zoom-out take 0.7 + 0.95 = 1.65 seconds, and 0.4 of that, or 0.66, on the
        // tutorial's run.
        EXPECT_NEAR(Sim().hangTime, seconds, 0.04f);
        EXPECT_TRUE(Sim().hangingStart);
        // Leaving through the pause menu brings the card back for the next pass.
        PressKey(Key::Escape);
        TapWhenReady("PausePanel/MenuButton");
    }
}

TEST_F(FirstLaunch, TheTutorialWritesUpToTwoOfItsWordsBesideTheWay) {
    LaunchGame();
    Step();
    TapAt(ThumbRest());
    Drop();
    ASSERT_TRUE(Game().run.tutorial);

    // Each at that height in the view, once its plate's default rise is taken off.
    const auto at = [&](float sy, std::string text) {
        return LevelDefinition::LabelPlacement{.x = 10, .y = Sim().cameraY + sy + 42, .fallbackText = std::move(text)};
    };
    LevelDefinition level = *Sim().AuthoredPrefix();
    // The first label is out of view and the third is blank, and neither uses up one of the two
    // places. These go to the second and fourth in list order, which leaves none for the fifth,
    // though it is in view.
    level.labels = {at(960, "Further down"), at(400, "Swing wide"), at(450, "   "), at(770, "Nearly in view"),
                    at(500, "One too many")};
    Sim().SetAuthoredPrefix(level);
    Step();

    std::vector<std::string> words;
    for (const std::string& text : VisibleTexts()) {
        for (const auto* word : {"Further down", "Swing wide", "Nearly in view", "One too many"})
            if (text.find(word) != std::string::npos) words.emplace_back(word);
    }
    EXPECT_THAT(words, testing::UnorderedElementsAre("Swing wide", "Nearly in view"));
    // The opening of the mark tag is 13 characters long up to the end of its six-digit colour. The
    // two hex digits after it are the plate's opacity, from 00 to FF. A text that is not showing
    // gives an empty string.
    const auto plateOf = [&](std::string_view word) {
        for (const std::string& text : VisibleTexts())
            if (text.find(word) != std::string::npos) return text.substr(text.find("<mark=#05081A") + 13, 2);
        return std::string();
    };
    EXPECT_EQ(plateOf("Swing wide"), "FF");
    const int fading = std::stoi(plateOf("Nearly in view"), nullptr, 16);
    EXPECT_GT(fading, 0x80) << "a label coming up from the bottom fades in";
    EXPECT_LT(fading, 0xFF);
}

TEST_F(FirstLaunch, ADamagedIntroStillLeadsToTheRun) {
    WriteFileAtomically(DataPath() / "broken.mp4", "no film");
    // The broken clip is registered under the intro's name before the launch, so the game loads it
    // in place of the real one.
    Resources::RegisterValue("Video/Intro", VideoClip(DataPath() / "broken.mp4"));
    ExpectLog("[FenkIntro] VideoPlayer error");
    LaunchGame();
    Drop();
    EXPECT_TRUE(IsShowing("Hud/Score"));
    EXPECT_EQ(save.LifetimeRuns(), 1);
}

} // namespace
} // namespace tendrio::game
