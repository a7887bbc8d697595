/*
 * Plays single runs from the menu to their end and checks what the player would notice: pauses,
 * settings, clocks, effects, bests and the cost of a frame. The tests work through taps and keys
 * where they can, and write to the simulation directly where a state would be slow or uncertain to
 * reach. Such writes need a run in progress, so StartRun comes first. What a run leaves behind is
 * read from the save, the wallet and the scripted reports.
 */
#include "game/core/level/Placement.h"
#include "game/driver/Collaborators.h"
#include "game/driver/setup/FenkPostFx.h"
#include "game/ui/kit/Theme.h"
#include "platform/audio/SoundManager.h"
#include "platform/graphics/PostProcessVolume.h"
#include "platform/scene/Scenes.h"
#include "platform/ui/text/Label.h"
#include "scenes/game/GameScenes.h"
#include "tests/main/Allocations.h"
#include "tests/play/GameTest.h"

namespace tendrio::game {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

using SoloRun = GameTest;

TEST_F(SoloRun, EveryWayOfPausingHoldsTheRunAndDropsTheRope) {
    LaunchToMenu();
    StartRun();
    const std::function<void()> pauses[] = {
        [&] { PressKey(Key::Escape); },
        [&] { Tap("HudContainer/PauseButton"); },
        [&] {
            Host().SetFocused(false);
            // Getting the focus back must not resume the run by itself; the tap on the resume
            // button below relies on the panel still being up.
            Host().SetFocused(true);
        },
    };
    KeyDown(Key::Space);
    ASSERT_TRUE(Sim().player.attached);
    for (const auto& pause : pauses) {
        pause();
        EXPECT_FALSE(Sim().player.attached);
        const float depth = Sim().player.y;
        Wait(0.5f);
        // An exact comparison: half a second of pause may not move the player at all.
        EXPECT_EQ(Sim().player.y, depth);
        TapWhenReady("PausePanel/ResumeButton");
        EXPECT_TRUE(Game().IsPlaying());
    }
}

TEST_F(SoloRun, SettingsReturnToWhereTheyWereOpenedAndOutlastARestart) {
    LaunchToMenu();
    TapWhenReady("MenuPanel/SettingsButton");
    TapWhenReady("SettingsPanel/Music/MuteButton");
    TapWhenReady("SettingsPanel/CreditsButton");
    // The same credits screen is opened from two places, and its back button must lead to the one
    // it came from: here the settings, further down the pause panel.
    TapWhenReady("CreditsGroup/BackButton");
    WaitUntilShowing("SettingsPanel/MainGroup");
    TapWhenReady("SettingsPanel/CloseButton");
    WaitUntilShowing("MenuPanel");
    StartRun();
    PressKey(Key::Escape);
    TapWhenReady("PausePanel/CreditsButton");
    TapWhenReady("CreditsGroup/BackButton");
    WaitUntilShowing("PausePanel");

    Restart();
    EXPECT_EQ(Game().services.Audio->MusicVolume(), 0);
    // Muting the music must leave the sound effects as they were.
    EXPECT_GT(Game().services.Audio->SfxVolume(), 0);
}

TEST_F(SoloRun, RetryingFromPauseBanksNothingAndSilencesStarMode) {
    const auto ambiencePlays = [] { return SoundManager::Instance()->IsPlaying("amb_powerup_dashmode_loop"); };
    GivenScriptedServices();
    LaunchToMenu();
    StartRun();
    // The star lies on the player, so it is collected without any steering.
    PlaceStar(Sim(), {Sim().player.x, Sim().player.y}, 0);
    Sim().StartStarMode();
    Wait(0.3f);
    // Without a star collected and a loop playing, the checks after the restart would pass while
    // proving nothing.
    ASSERT_GT(Sim().starsCollected, 0);
    ASSERT_TRUE(ambiencePlays());

    PressKey(Key::Escape);
    TapWhenReady("PausePanel/RestartButton");
    Drop();
    EXPECT_FALSE(ambiencePlays());
    EXPECT_EQ(wallet.Get(Currency::Star), 0);
    EXPECT_EQ(save.GetBest(GameMode::Endless), 0);
    ASSERT_EQ(reports->ended.size(), 1u);
    EXPECT_EQ(reports->ended[0].status, "quit");
    EXPECT_THAT(reports->startTypes, ElementsAre("first_play", "replay"));
}

TEST_F(SoloRun, ATimeTrialEndsWithItsClockAndKeepsABestOfItsOwn) {
    options.tuning.timeTrial.startTime = 1;
    // No star may add time, so the clock of one second is sure to run out within the five seconds
    // played.
    options.tuning.timeTrial.starTimeBonus = 0;
    GivenScriptedServices();
    LaunchToMenu();
    StartRun(GameMode::TimeTrial);
    PlayFor(5);
    WaitUntilShowing("GameOverPanel");
    EXPECT_EQ(reports->ended.at(0).failReason, "time_expired");
    EXPECT_GT(save.GetBest(GameMode::TimeTrial), 0);
    // A score in this mode must touch neither the endless best nor the weekly one.
    EXPECT_EQ(save.GetBest(GameMode::Endless), 0);
    EXPECT_EQ(save.WeeklyBest(), 0);

    TapWhenReady("GameOverPanel/RetryButton");
    Drop();
    EXPECT_EQ(Sim().Mode, GameMode::TimeTrial);
}

TEST_F(SoloRun, TheClockTurnsPinkAndThrobsInItsLastFourSeconds) {
    options.tuning.timeTrial.starTimeBonus = 0;
    LaunchToMenu();
    StartRun(GameMode::TimeTrial);
    const Label& clock = Find<Label>("Hud/MidValue");
    const auto scalesOver = [&](float timeLeft) {
        std::vector<float> scales;
        for (int frame = 0; frame < 12; ++frame) {
            // The time is set back ahead of each step, so that twelve frames are seen at nearly
            // the same time left. The values 4.1 and 3.9 lie on either side of the limit.
            Sim().timeRemaining = timeLeft;
            Step();
            scales.push_back(clock.GetTransform().LocalScale().x);
        }
        return scales;
    };

    EXPECT_THAT(scalesOver(4.1f), testing::Each(1.0f));
    EXPECT_EQ(clock.GetColor(), theme::Cyan);
    const std::vector<float> low = scalesOver(3.9f);
    EXPECT_EQ(clock.GetColor(), theme::Pink);
    // The throb stays between full size and 5 percent above it. A clock held at one size would
    // pass this, so the spread is checked as well.
    EXPECT_THAT(low, testing::Each(testing::AllOf(testing::Ge(1.0f), testing::Le(1.05f))));
    EXPECT_GT(std::ranges::max(low) - std::ranges::min(low), 0.01f) << "it throbs";
}

TEST_F(SoloRun, ThePostPassGlowsWithEnergyAndIsLeftAloneWhileItRests) {
    LaunchToMenu();
    const auto* volume = Find("PostProcessingVolume").GetComponent<PostProcessVolume>();
    ASSERT_NE(volume, nullptr);
    std::optional<FenkPostFx> postFx = FenkPostFx::Attach(volume);
    ASSERT_TRUE(postFx);
    const PostProfile& profile = *volume->Profile();
    const auto values = [&] {
        return std::vector{profile.bloom->intensity,
                           profile.bloom->threshold,
                           profile.colorAdjustments->saturation,
                           profile.colorAdjustments->postExposure,
                           profile.vignette->intensity,
                           profile.chromaticAberration->intensity};
    };
    using testing::FloatNear;
    // Compares each value on its own within 0.0001, as the blended floats need not be exact.
    const auto near = [](std::vector<float> expected) {
        std::vector<testing::Matcher<float>> matchers;
        for (const float value : expected) matchers.push_back(FloatNear(value, 1e-4f));
        return ElementsAreArray(matchers);
    };

    postFx->SetEnergy(1);
    EXPECT_THAT(values(), near({2.78f, 0.702f, 46, 0.18f, 0.58f, 0.4f}));
    postFx->SetEnergy(0.5f);
    const std::vector<float> half = values();
    postFx->SetEnergy(0.5005f);
    // Exact equality is meant here: a step of 0.0005 has to leave the profile as it was, so not
    // even the last digit may differ.
    EXPECT_EQ(values(), half) << "a change too small to see is not written";
    // An energy below the range is to give its lower end, not values carried on past it.
    postFx->SetEnergy(-3);
    EXPECT_THAT(values(), near({1.2f, 0.9f, 20, 0.1f, 0.28f, 0.012f}));
}

TEST_F(SoloRun, TheEndOfARunSetsItsOwnShakeAndFlashOverStrongerOnes) {
    LaunchToMenu();
    StartRun();
    const RunEffects& effects = Driver().Parts().effects;
    // Up to the frame of the fall, a chrono hit (shake 18) and a saved death (flash 0.5) come in every frame.
    WaitUntil("the run has ended", [&] {
        // Checked before the events are sent, so the frame in which the run is seen to have ended
        // adds none of its own.
        if (Sim().State == GameState::GameOver) return true;
        Sim().Emit(SimEventKind::ChronoHit, Sim().player);
        Sim().Emit(SimEventKind::SafetyNetAbsorbedLethal, Sim().player);
        return false;
    });
    // If the stronger effect won, the shake would still be near 18. The margins leave room for
    // what fades within a frame.
    EXPECT_NEAR(effects.ScreenShake(), 12, 0.5f);
    EXPECT_NEAR(effects.Flash(), 0.45f, 0.05f);
}

TEST_F(SoloRun, ANewBestInANewWeekStartsTheWeekOverAndAsksForARating) {
    GivenRuns(6);
    // The stored best belongs to an old week. If the week were not compared, any score below
    // 90,000 would leave that best standing.
    save.SetWeeklyWeekIndex(1);
    save.SetWeeklyBest(90'000);
    LaunchToMenu();
    StartRun();
    Die();
    EXPECT_EQ(save.WeeklyBest(), Game().Score());
    TapWhenReady("GameOverPanel/MenuButton");
    WaitUntilShowing("RateUsPanel");
    EXPECT_EQ(save.RateUsNextEligibleRun(), 12);
}

TEST_F(SoloRun, AStalledFrameIsNotCaughtUpAndMostFramesAllocateNothing) {
    LaunchToMenu();
    StartRun();
    const float before = Sim().ambientTime;
    Host().Step(1, 0.2f);
    // One frame of 0.2 seconds moves the simulation by 0.05, give or take one fixed step; the rest
    // is dropped and not made up later.
    EXPECT_NEAR(Sim().ambientTime - before, 0.05f, FenkGame::FixedDt);

    int allocating = 0;
    // The comparison adds 1 for a frame that allocated at all, however often, so frames are
    // counted and not allocations.
    for (int frame = 0; frame < 120; ++frame) allocating += CountAllocations([&] { PilotFrame(); }) > 0;
    EXPECT_LT(allocating, 60);
}

TEST_F(SoloRun, AnExternalChallengePlaysAtOnceAndAnswersOnce) {
    std::string outcomes;
    const auto buildHost = [&] {
        // The answers are appended to one string, so a second answer would show as a longer text
        // and not go unnoticed.
        scenes::BuildGameScene(options).ConfigureChallenge(10, [&] { outcomes += "won"; }, [&] { outcomes += "lost"; });
    };
    Launch({[&] { Scenes::Register("Host", buildHost); }, "Host"});
    // A challenge has no pause of the player's own: the key must leave it playing, while SetPaused
    // below holds it from outside.
    PressKey(Key::Escape);
    EXPECT_TRUE(Game().IsPlaying());

    Driver().SetPaused(true);
    const float progress = Driver().CurrentProgress();
    Wait(1);
    EXPECT_EQ(Driver().CurrentProgress(), progress);
    Driver().SetPaused(false);

    Die();
    TapWhenReady("GameOverPanel/RetryButton");
    Drop();
    Die();
    // Two deaths with a retry between them have passed, and the outer game must have heard one
    // answer. The save must have counted neither run.
    EXPECT_EQ(outcomes, "won");
    EXPECT_EQ(save.CompletedRuns(), 0);
}

} // namespace
} // namespace tendrio::game
