/*
 * Drives the challenger's lobby, unlock and result cards by calling the root and tapping. The
 * parameterised tests run on the scene's panels and again with those panels removed, when the root
 * has to supply its own; the spend and preview tests use the scene's alone. Resting poses are
 * recorded once and compared after effects have been cut at various frames, which catches a child
 * left displaced, scaled or tinted.
 */
#include "game/ui/competition/challenger/ChallengerUnlockView.h"
#include "platform/video/VideoPlayer.h"
#include "tests/scenes/screens/ScreensTest.h"
#include "tests/scenes/screens/competition/Poses.h"

namespace tendrio::game {
namespace {

enum class Panels { FromTheScene, SelfBuilt };

class Challenger : public ScreensTest {
protected:
    void OpenUnlock(std::int64_t gems = 120) { ui.ShowChallengerUnlock(50, gems, nullptr); }
    // The path names the panel because the username card has a GemCounter as well. The label can
    // be read while the card is hidden.
    std::string Balance() const { return Find<Label>("ChallengerUnlockPanel/GemCounter").Text(); }
};

class ChallengerCards : public Challenger, public testing::WithParamInterface<Panels> {
protected:
    // The panels have to be gone before a test body opens its first card, so they are removed here
    // and at once.
    ChallengerCards() {
        if (GetParam() == Panels::FromTheScene) return;
        for (const char* name : {"ChallengerPanel", "ChallengerUnlockPanel", "ChallengerResultPanel"})
            Find(name).DestroyImmediately();
    }
};

// Every TEST_P of the suite runs twice, numbered 0 for the scene's panels and 1 for the self-built
// ones.
INSTANTIATE_TEST_SUITE_P(, ChallengerCards, testing::Values(Panels::FromTheScene, Panels::SelfBuilt));

TEST_P(ChallengerCards, TheLobbyFindsOnlyWhileIdleAndCanAlwaysBeLeft) {
    LISTEN(OnChallengerStart);
    LISTEN(OnChallengerBack);
    // An empty name is shown as YOU, and an opponent not yet known has a dash for a score.
    ui.ShowChallenger("", 12345);
    Settle();
    EXPECT_THAT(VisibleTexts(),
                testing::IsSupersetOf({"READY WHEN YOU ARE", "YOU", "Best Score: 12,345", "Best Score: —"}));
    EXPECT_EQ(HeardOnTapping("FindButton"), Lines{"OnChallengerStart"});

    ui.SetChallengerSearching();
    // The dots after the title come round in a cycle: two of them at 0.8 s, none again at 1.5 s.
    Wait(0.8f);
    EXPECT_EQ(TextOf("ChallengerPanel/Title"), "FINDING PLAYER..");
    Wait(0.7f);
    EXPECT_EQ(TextOf("ChallengerPanel/Title"), "FINDING PLAYER");
    EXPECT_FALSE(CanTap("FindButton"));

    ui.SetChallengerOpponent("Nova", 900);
    // A countdown below zero is shown as 0.
    ui.SetChallengerCountdown(-2);
    EXPECT_EQ(TextOf("TheirPlate/Name"), "NOVA");
    EXPECT_EQ(TextOf("FindButton"), "0");
    EXPECT_EQ(HeardOnTapping("CloseButton"), Lines{"OnChallengerBack"});
}

TEST_P(ChallengerCards, TheLobbyComesToRestHoweverAnEffectIsCut) {
    ui.ShowChallenger("Ann", 0);
    Settle();
    const auto rest = PosesIn(Find("ChallengerPanel"));
    // Cuts fall at frames 0, 6 and so on up to 42. Each round interrupts the entrance twice, then
    // the opponent's reveal, and the countdown must still end in the poses of an idle lobby.
    for (int frames = 0; frames < 45; frames += 6) {
        SCOPED_TRACE(fmt::format("cut after {} frames", frames));
        ui.ShowChallenger("Ann", 0);
        Step(frames);
        ui.HideOverlay();
        ui.ShowChallenger("Ann", 0);
        Step(frames);
        ui.SetChallengerOpponent("Nova", 0);
        Step(frames / 2);
        ui.SetChallengerCountdown(3);
        Wait(0.4f);
        EXPECT_EQ(PosesIn(Find("ChallengerPanel")), rest);
    }
    ui.ShowChallenger("Ann", 0);
    host.Destroy();
    Settle();
}

TEST_P(ChallengerCards, TheUnlockAndResultCardsAnswerTheirButtons) {
    LISTEN(OnChallengerUnlock);
    LISTEN(OnChallengerUnlockClosed);
    LISTEN(OnChallengerContinue);
    // The balance of 30 is far below the price, yet the tap is still reported: whether the player
    // can pay is not the card's decision.
    ui.ShowChallengerUnlock(1500, 30, nullptr);
    Wait(0.4f);
    EXPECT_EQ(TextOf("UnlockButton"), "UNLOCK 1,500");
    EXPECT_EQ(HeardOnTapping("UnlockButton"), Lines{"OnChallengerUnlock"});
    ui.PlayChallengerSpend(30, 1500);
    Wait(1);
    EXPECT_EQ(Balance(), "0");
    EXPECT_EQ(HeardOnTapping("CloseButton"), Lines{"OnChallengerUnlockClosed"});

    // Empty names become YOU and RIVAL. The matcher takes the whole set of visible texts, so a
    // stray label would fail it.
    ui.ShowChallengerResult(false, "", 0, "", 12345);
    Wait(0.4f);
    EXPECT_THAT(VisibleTexts(), testing::UnorderedElementsAre("DEFEAT", "They beat your score.", "YOU", "0", "RIVAL",
                                                              "12,345", "CONTINUE"));
    EXPECT_EQ(HeardOnTapping("ContinueButton"), Lines{"OnChallengerContinue"});
}

TEST_F(Challenger, EachGemThatLandsLowersTheCounter) {
    Lines balances;
    // Declared after the vector it writes to, so the subscription ends first.
    const Subscription landings = ui.OnUnlockGemLanded.SubscribeScoped([&] { balances.push_back(Balance()); });
    OpenUnlock();
    ui.PlayChallengerSpend(120, 50);
    Wait(1);
    EXPECT_EQ(balances, (Lines{"113", "106", "99", "92", "85", "78", "70"}));
    EXPECT_EQ(Find("ChallengerUnlockPanel").Find("GemFlyer"), nullptr);
}

TEST_F(Challenger, ASpendOrAShakeThatIsCutLeavesTheNextOpeningAlone) {
    LISTEN(OnUnlockGemLanded);
    OpenUnlock();
    const auto rest = PosesIn(Find("ChallengerUnlockPanel"));
    for (int frames = 1; frames < 50; frames += 12) {
        ui.ShakeChallengerGems();
        ui.PlayChallengerSpend(120, 50);
        Step(frames);
        ui.ShakeChallengerGems();
        ui.HideOverlay();
        // Hiding settles the spend at once: the counter reads 70 even when the cut came before any
        // gem had landed.
        EXPECT_EQ(Balance(), "70");

        // Drops the landings heard up to the cut, so that what is heard below can only come from a
        // gem that outlived it.
        Heard();
        // Five billion does not fit in 32 bits, so a narrowed balance would show here.
        OpenUnlock(5'000'000'000);
        Wait(0.5f);
        EXPECT_EQ(Balance(), "5,000,000,000");
        EXPECT_EQ(Heard(), Lines{});
        EXPECT_EQ(PosesIn(Find("ChallengerUnlockPanel")), rest);
    }
    ui.PlayChallengerSpend(120, 50);
    host.Destroy();
    Settle();
}

TEST_F(Challenger, ThePreviewPlaysOnlyWhileTheCardIsShown) {
    OpenUnlock();
    Step(2);
    const auto& video = Find<VideoPlayer>("ChallengerUnlockPanel");
    EXPECT_TRUE(video.IsPlaying());
    EXPECT_TRUE(IsShowing("Preview/Video"));
    // The video has to stop within the call itself, as no frame passes before the check.
    ui.HideOverlay();
    EXPECT_FALSE(video.IsPlaying());
    OpenUnlock();
    Step(2);
    EXPECT_TRUE(video.IsPlaying());
}

} // namespace
} // namespace tendrio::game
