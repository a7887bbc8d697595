/*
 * Checks the cards around a run for what they show and raise, and for how their animations behave
 * when a card is interrupted, shown again or destroyed. Step and Wait move time on, so a test can
 * look at a chosen moment of a count-up or countdown. PoseOf turns a panel into text, which lets a
 * reopened card be compared with an undisturbed one. A parameterised fixture destroys the scene
 * under one card at a time, and the last test checks which sprites of the worn skin are shown.
 */
#include "game/ui/kit/OwnPortrait.h"
#include "game/ui/kit/Theme.h"
#include "game/ui/run/GameOverView.h"
#include "game/ui/run/ReadyView.h"
#include "game/ui/run/ReviveView.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/scenes/screens/ScreensTest.h"
#include "tests/support/ScreenQuery.h"

namespace tendrio::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct RunCards : ScreensTest {
    /// The place, size and opacity of all that is switched on in a panel.
    std::vector<std::string> PoseOf(std::string_view panel) const {
        std::vector<std::string> pose;
        for (const RectTransform* part : Find(panel).GetComponentsInChildren<RectTransform>()) {
            // A part without a group counts as fully opaque and tappable. Rounding to whole units
            // and two decimals hides tiny differences that are not a change of pose.
            const auto* group = part->GetComponent<CanvasGroup>();
            pose.push_back(fmt::format("{} at {:.0f},{:.0f} scale {:.2f} alpha {:.2f} taps {}", part->Name(),
                                       part->AnchoredPosition().x, part->AnchoredPosition().y, part->LocalScale().x,
                                       group ? group->Alpha() : 1, !group || group->BlocksRaycasts()));
        }
        return pose;
    }
};

TEST_F(RunCards, ReadyPunchesOnlyANewTextAndRecoversFromAPrompt) {
    const Label& label = Find<Label>("ReadyLabel");
    const float fullSize = label.FontSize();
    ui.ShowReadyPrompt(GameMode::Endless, "Tap to drop");
    EXPECT_EQ(label.Text(), "Tap to drop");
    EXPECT_FLOAT_EQ(label.FontSize(), fullSize * 0.42f);
    // The pop-in overshoots well beyond a breath, unless a breath started at once and fought it.
    float largest = 0;
    for (int frame = 0; frame < 30; ++frame, Step()) largest = std::max(largest, label.Rt().LocalScale().x);
    EXPECT_GT(largest, 1.1f);
    // By now the pop-in is over, so a scale above 1.06 comes from the breathing that follows it.
    Wait(0.7f);
    EXPECT_GT(label.Rt().LocalScale().x, 1.06f);
    ui.HideOverlay();

    // Showing the same text on every frame must not start the punch anew; if it did, the scale
    // could not come to rest at exactly 1.
    for (int frame = 0; frame < 60; ++frame) {
        ui.ShowReady(GameMode::TimeTrial, false);
        Step();
    }
    EXPECT_EQ(label.Text(), "READY");
    EXPECT_EQ(label.FontSize(), fullSize);
    EXPECT_EQ(label.Rt().LocalScale().x, 1);
    EXPECT_EQ(TextOf("ModeTag"), "TIME TRIAL");
    ui.ShowReady(GameMode::TimeTrial, true);
    EXPECT_EQ(label.Text(), "DROP!");
    EXPECT_GT(label.Rt().LocalScale().x, 1.1f);
}

TEST_F(RunCards, GameOverCountsUpToTheExactFigures) {
    // 16,777,217 is 2^24 + 1, the first whole number a float cannot hold. A count that ended on a
    // float would show 16777216.
    ui.ShowGameOver(GameMode::Endless, 16'777'217, 12345, 12, 12345, true, "meteor");
    EXPECT_EQ(Find<Label>("GameOverPanel/Distance/Value").Text(), "0 m");
    Wait(0.55f);
    EXPECT_EQ(TextOf("GameOverPanel/Stars/Value"), "9");
    Wait(1.2f);
    EXPECT_THAT(VisibleTexts(),
                testing::IsSupersetOf({"METEOR IMPACT", "16777217", "12,345 m", "12", "12345", "NEW BEST"}));

    ui.ShowGameOver(GameMode::Endless, 500, 0, 0, 0, false, "fall");
    // Populating again with the last argument false shows the figures at once, and the count-up
    // towards 500 that has just begun must not write over the 40.
    Find<GameOverView>("GameOverPanel").Populate(GameMode::Endless, 40, 0, 0, 0, false, "timeout", false);
    Wait(0.3f);
    EXPECT_THAT(VisibleTexts(), testing::IsSupersetOf({"TIME RAN OUT", "40"}));
    EXPECT_FALSE(IsShowing("NewBest"));
}

TEST_F(RunCards, EveryWayOnRaisesItsEvent) {
    Listen(ui.OnRetry, "retry");
    Listen(ui.OnResume, "resume");
    Listen(ui.OnMainMenu, "menu");
    Listen(ui.OnOpenCredits, "credits");
    std::optional<GameMode> ranksOf;
    // Subscribed by hand because the mode it carries is what matters, so the heard list below has
    // no entry for the ranks button.
    ui.OnOpenLeaderboard.Subscribe([&](GameMode mode) { ranksOf = mode; });

    ui.ShowPause(GameMode::Endless, {}, true);
    Wait(1);
    // None of these taps takes the card down, so all four can follow on a single showing.
    for (const std::string name : {"Resume", "Restart", "Credits", "Menu"}) Tap("PausePanel/" + name + "Button");
    EXPECT_THAT(Heard(), ElementsAre("resume", "retry", "credits", "menu"));
    Wait(0.5f);
    EXPECT_EQ(Find("ResumeButton").GetTransform().LocalScale().x, 1);

    ui.ShowGameOver(GameMode::TimeTrial, 1, 1, 1, 1, false, "fall");
    for (const std::string name : {"Retry", "Ranks", "Menu"}) Tap("GameOverPanel/" + name + "Button");
    EXPECT_THAT(Heard(), ElementsAre("retry", "menu"));
    EXPECT_EQ(ranksOf, GameMode::TimeTrial);
}

TEST_F(RunCards, SoundAndHapticsRowsReportOnlyThePlayersChanges) {
    Listen(ui.OnSfxMuted, "sfx muted");
    Listen(ui.OnMusicMuted, "music muted");
    Listen(ui.OnHapticsToggled, "haptics");
    Listen(ui.OnSfxVolume, "sfx");

    // The effects are muted, so their row shows that instead of a figure, whatever the volume;
    // 0.125 is 12.5 percent and shows as 12%.
    const AudioMix mix{.Sfx = 1.4f, .Music = 0.125f, .SfxMuted = true};
    for (const std::string panel : {"PausePanel", "SettingsPanel"}) {
        panel == "PausePanel" ? ui.ShowPause(GameMode::Endless, mix, false) : ui.ShowSettings(mix, false, false);
        Wait(1);
        EXPECT_EQ(TextOf(panel + "/Sfx/Value"), "MUTED");
        EXPECT_EQ(Find<Image>(panel + "/Sfx/Icon").GetSprite(), theme::Icon("Muted"));
        EXPECT_EQ(TextOf(panel + "/Music/Value"), "12%");
        EXPECT_EQ(TextOf(panel + "/Haptics/Value"), "OFF");
        EXPECT_THAT(Heard(), IsEmpty());

        Tap(panel + "/Music/MuteButton");
        Tap(panel + "/Music/MuteButton");
        Tap(panel + "/Haptics/Switch");
        EXPECT_THAT(Heard(), ElementsAre("music muted true", "music muted false", "haptics true"));
        Tap(panel + "/Sfx/Slider");
        // Tapping the slider of a muted row lifts the mute first, then reports the volume.
        EXPECT_THAT(Heard(), ElementsAre("sfx muted false", testing::StartsWith("sfx 0.")));
        EXPECT_EQ(TextOf(panel + "/Sfx/Value"), "50%");
        EXPECT_EQ(Find<Image>(panel + "/Sfx/Icon").GetSprite(), theme::Icon("Sound"));
        EXPECT_EQ(TextOf(panel + "/Haptics/Value"), "ON");
    }
}

TEST_F(RunCards, CreditsLeadBackToWhereTheyWereOpened) {
    Listen(ui.OnOpenCredits, "credits");
    Listen(ui.OnOpenSettings, "settings");
    Listen(ui.OnCloseSettings, "close");
    ui.ShowSettings({}, true, false);
    Wait(1);
    Tap("SettingsPanel/CreditsButton");
    Tap("CreditsGroup/BackButton");
    Tap("SettingsPanel/CloseButton");
    EXPECT_THAT(Heard(), ElementsAre("credits", "settings", "close"));

    // Opened straight on the credits, the card has no settings to return to, so going back closes
    // it.
    ui.ShowSettings({}, true, true);
    EXPECT_FALSE(IsShowing("MainGroup"));
    Tap("CreditsGroup/BackButton");
    EXPECT_THAT(Heard(), ElementsAre("close"));

    // The driver answers the card's own credits button by showing the card on its credits.
    ui.ShowSettings({}, true, false);
    Wait(1);
    Tap("SettingsPanel/CreditsButton");
    ui.ShowSettings({}, true, true);
    Tap("CreditsGroup/BackButton");
    EXPECT_THAT(Heard(), ElementsAre("credits", "settings"));
    ui.ShowSettings({}, true, true);
    Tap("CreditsGroup/BackButton");
    EXPECT_THAT(Heard(), ElementsAre("close")) << "the next credits were opened from elsewhere";
}

TEST_F(RunCards, TheReadyPromptsSizeIsTheScenesWithinBounds) {
    auto& ready = Find<ReadyView>("ReadyPanel");
    const Label& label = Find<Label>("ReadyLabel");
    const float fullSize = label.FontSize();
    // The size's share of the countdown's, and the smallest share of that, each held to 0.1 ... 1.
    const std::tuple<float, float, float, float> cases[] = {
        {0.6f, 0.5f, 0.6f, 0.3f}, {0, 0.55f, 0.1f, 0.055f}, {3, 2, 1, 1}, {0.5f, 0, 0.5f, 0.05f}};
    // For 0 and 0.55 the size is held to 0.1 and its least is 0.1 * 0.55 = 0.055; for 0.5 and 0
    // the smallest share is held to 0.1, which gives 0.5 * 0.1 = 0.05.
    for (const auto [scale, smallest, size, least] : cases) {
        ready.settings = {scale, smallest};
        ui.ShowReadyPrompt(GameMode::Endless, "Tap to drop");
        EXPECT_FLOAT_EQ(label.FontSize(), fullSize * size) << scale;
        EXPECT_FLOAT_EQ(label.GetAutoSize().min, fullSize * least) << scale << ", " << smallest;
        ui.HideOverlay();
    }
}

TEST_F(RunCards, ReviveGivesOneAnswerEachTime) {
    Listen(ui.OnRevive, "revive");
    Listen(ui.OnReviveDeclined, "declined");
    Listen(ui.OnReviveTick, "tick");
    const auto offer = [this](float seconds, float wait) {
        ui.HideOverlay();
        ui.ShowRevive(seconds, 12345, nullptr);
        Wait(wait);
    };

    // The wait outlasts the offer, so the tap comes after the time ran out and must add no revive
    // to the list.
    offer(2.5f, 3);
    EXPECT_EQ(TextOf("Stake"), "12,345");
    Tap("ReviveButton");
    EXPECT_THAT(Heard(), ElementsAre("tick 2", "tick 1", "declined false"));

    offer(1, 0.5f);
    EXPECT_FALSE(IsShowing("ReviveSkip"));
    // Accepted halfway through its one second and then frozen, the offer must not also decline
    // when the second is over.
    Tap("ReviveButton");
    ui.FreezeRevive();
    Wait(1);
    EXPECT_FALSE(CanTap("ReviveButton"));
    EXPECT_THAT(Heard(), ElementsAre("revive"));

    // At 2.9 s the skip button is just there (2.5 + 0.35 = 2.85) and the tick for 1, due at 3 s,
    // has not come. The wait after the tap passes the 4 s end, where no second answer may follow.
    offer(4, 2.9f);
    Tap("ReviveSkip");
    Wait(2);
    EXPECT_THAT(Heard(), ElementsAre("tick 3", "tick 2", "declined true"));
}

TEST_F(RunCards, TheReviveCardsSkipDelayAndUrgencyAreTheScenes) {
    auto& revive = Find<ReviveView>("RevivePanel");
    const auto offer = [&](float skipDelay, float wait) {
        revive.settings.skipDelay = skipDelay;
        ui.HideOverlay();
        ui.ShowRevive(9, 10, nullptr);
        Wait(wait);
        return CanTap("ReviveSkip");
    };
    // The skip button pops in over 0.35 s once its delay is over; 0 means the usual 2.5 s.
    const std::tuple<float, float, bool> skips[] = {
        {0, 2.4f, false}, {0, 3, true}, {-1, 0.5f, true}, {1, 0.9f, false}, {1, 1.5f, true}, {4, 3, false},
    };
    // A delay of 1 is ready at 1.35 s, hence no at 0.9 and yes at 1.5; a negative delay means
    // none, so 0.5 is enough.
    for (const auto [skipDelay, wait, tappable] : skips)
        EXPECT_EQ(offer(skipDelay, wait), tappable) << skipDelay << " after " << wait;

    const Color calm = theme::Cyan;
    revive.settings.urgentBelow = 6;
    revive.settings.urgentColor = Color::Rgb(0xff0000);
    // After 4 of 9 seconds 5 are left, one below the 6 where urgency begins, so the colour has
    // gone 1/6 of the way to red. Blue is compared because it falls from cyan's value towards 0.
    offer(1, 4);
    EXPECT_NEAR(Find<Label>("RevivePanel/Dial/Seconds").GetColor().b, Lerp(calm.b, 0, 1 / 6.f), 0.02f);

    // A fully transparent colour counts as unset and gives the usual one expected below. At 9.5 s
    // the countdown is over, so that colour is there in full.
    revive.settings.urgentColor = Color::Clear();
    offer(1, 9.5f);
    const Color shown = Find<Label>("RevivePanel/Dial/Seconds").GetColor();
    const Color urgent = Color::Bytes(255, 79, 108);
    for (const auto channel : {&Color::r, &Color::g, &Color::b}) EXPECT_NEAR(shown.*channel, urgent.*channel, 0.001f);
}

TEST_F(RunCards, EachCardComesBackRightWheneverItWasClosed) {
    const auto offer = [this] { ui.ShowSpecialOffer(nullptr, {}, false, false, false, true); };
    const struct {
        const char* panel;
        float seconds;
        std::function<void()> open;
        std::function<void()> disturb = [] {};
    } cards[] = {
        {"ReadyPanel", 0.7f, [this] { ui.ShowReady(GameMode::Endless, false); }},
        {"PausePanel", 0.8f, [this] { ui.ShowPause(GameMode::Endless, {}, true); }},
        {"SettingsPanel", 0.7f, [this] { ui.ShowSettings({}, true, false); }},
        {"RevivePanel", 3, [this] { ui.ShowRevive(5, 10, nullptr); }},
        {"GameOverPanel", 1.7f, [this] { ui.ShowGameOver(GameMode::Endless, 9, 9, 9, 9, true, "fall"); }},
        {"RateUsPanel", 0.9f, [this] { ui.ShowRateUs(0); }, [this] { Tap("Star3"); }},
        {"NoAdsOfferPanel", 2.8f, [this] { ui.ShowNoAdsOffer("", 5, 5, nullptr); }},
        {"SpecialOfferPanel", 0.4f, offer, [this] { ui.PlaySpecialOfferInsufficientFeedback({}); }},
        {"SpecialOfferPanel", 0.6f, offer, [this] { ui.PlaySpecialOfferCollectAllSuccess(); }},
        {"SpecialOfferPanel", 0.9f, offer,
         [this] { ui.PlaySpecialOfferPurchaseSuccess({}, 5, 0, true, false, false); }},
    };
    Step();
    for (const auto& [panel, seconds, open, disturb] : cards) {
        // Both poses are taken the same time after opening, so a motion that never rests is at the
        // same point in each.
        const auto reopenedPose = [&] {
            ui.HideOverlay();
            open();
            Wait(seconds);
            return PoseOf(panel);
        };
        const std::vector<std::string> undisturbed = reopenedPose();
        // Closes the card at shares of its time: for the 1.7 s game over card, 0.3 means after
        // 0.51 s, and 0 closes it as soon as it is opened.
        for (const float share : {0.f, 0.1f, 0.3f, 0.6f, 0.9f}) {
            ui.HideOverlay();
            open();
            disturb();
            Wait(seconds * share);
            EXPECT_THAT(reopenedPose(), testing::ElementsAreArray(undisturbed)) << panel << " closed at " << share;
        }
    }
}

/// A card's animations are cut by the end of the scene itself, and their clean-ups must find nothing to touch.
struct GoneMidway : ScreensTest, testing::WithParamInterface<int> {
    const std::function<void()> cards[8] = {
        [this] { ui.ShowReady(GameMode::Endless, true); },
        [this] { ui.ShowPause(GameMode::Endless, {}, true); },
        [this] { ui.ShowSettings({}, true, false); },
        [this] { ui.ShowRevive(3, 10, nullptr); },
        [this] { ui.ShowGameOver(GameMode::Endless, 900, 900, 9, 9, true, "meteor"); },
        [this] { ui.ShowRateUs(0); },
        [this] { ui.ShowNoAdsOffer("", 5, 5, nullptr); },
        [this] {
            ui.SetHudVisible(true);
            ui.ShowFreeReviveToast();
        },
    };
};

TEST_P(GoneMidway, LeavesNothingBehind) {
    cards[GetParam()]();
    // The scene is destroyed soon after the card opens, and settling then lets time pass, so that
    // clean-ups still waiting would run on what is gone.
    Wait(0.2f);
    host.Destroy();
    Settle();
    EXPECT_THAT(ScreenQuery::FindAll("UI"), IsEmpty());
}

// The range leaves out its end and gives 0 to 7, the indices of cards; the two must be changed
// together.
INSTANTIATE_TEST_SUITE_P(EachRunCard, GoneMidway, testing::Range(0, 8));

using WornSkin = ScreensTest;

TEST_F(WornSkin, ShowsOnGameOverAndRateUs) {
    const TendrioSkinData& skin = TendrioSkinCatalog::GetSkin(TendrioColor::Green);
    // The skin is set before the cards are shown; each picks its own sprite of it, dead after a
    // run and normal when asking for a rating.
    ui.SetOwnSkin(TendrioColor::Green);
    ui.ShowGameOver(GameMode::Endless, 1, 1, 1, 1, false, "fall");
    EXPECT_EQ(Find<Image>("GameOverPanel/Hero").GetSprite(), Resources::Load<Sprite>(skin.dead));
    ui.ShowRateUs(0);
    EXPECT_EQ(Find<Image>("RateUsPanel/Character").GetSprite(), Resources::Load<Sprite>(skin.normal));
}

} // namespace
} // namespace tendrio::game
