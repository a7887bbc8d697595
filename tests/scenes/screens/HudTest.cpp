/*
 * Drives the in-game HUD through its setters, as a running game would in each frame, and checks
 * what is shown, where, and in which colour. Several setters compete for one place on the screen,
 * so the tests call them in orders where the later call must not win. Others let time pass to
 * follow the toast and the offer button through their lives, or repeat a frame to prove that it
 * costs no allocation.
 */
#include "platform/ui/Image.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/text/Label.h"
#include "tests/main/Allocations.h"
#include "tests/scenes/screens/ScreensTest.h"

namespace tendrio::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Hud : ScreensTest {
    Hud() {
        ui.SetHudVisible(true);
        ui.ConfigureHud(GameMode::Endless);
    }

    // Fills nearly every part of the HUD with fixed values, so that calling it twice gives two
    // identical frames.
    void PushBusyFrame() {
        ui.SetScore(482);
        ui.SetBest(1260);
        ui.SetTime(12, false, 1, 0);
        ui.SetStun(1.21f);
        ui.SetMiss(1);
        ui.SetHint("HOLD THE SCREEN TO GRAPPLE", true);
        ui.SetZone("A BIOME WITH A LONG NAME", 0, 0.5f);
        ui.SetCombo(12, 1.5f, 0, true);
        ui.SetStarMeter(3, 5, true);
        ui.SetPopups(popups);
    }

    // Nine copies of one popup. They are a member because building their texts inside the measured
    // frame would add allocations that are not the HUD's.
    const std::vector<HudPopup> popups{9, {"PERFECT RELEASE +20", Color::White(), 195, 422}};
};

TEST_F(Hud, CounterShowsStarsOrTheClockByMode) {
    ui.SetScore(7);
    ui.SetStars(9);
    // In endless mode the clock and its bonus are ignored, even when they are set after the stars.
    ui.SetTime(5, true, 1, 1);
    EXPECT_EQ(TextOf("Hud/Score"), "0007");
    EXPECT_EQ(TextOf("MidValue"), "9");
    EXPECT_FALSE(IsShowing("Hud/Bonus"));

    ui.ConfigureHud(GameMode::TimeTrial);
    // 12.25 shows as 12.3, so a half rounds up, and a negative time shows as zero. In the last row
    // the bonus colour wins although the time is low.
    const struct {
        float time;
        bool low;
        float bonus;
        const char* text;
        std::uint32_t color;
    } cases[] = {
        {12.25f, false, 0, "12.3s", 0x70f7ff}, {-1, true, 0, "0.0s", 0xff6c9d}, {5, true, 0.5f, "5.0s", 0xffe56b}};
    for (const auto& [time, low, bonus, text, color] : cases) {
        ui.SetTime(time, low, 1, bonus);
        // The stars come after the clock here and must not replace it.
        ui.SetStars(9);
        EXPECT_EQ(TextOf("MidValue"), text);
        EXPECT_EQ(Find<Label>("MidValue").GetColor(), Color::Rgb(color));
        EXPECT_EQ(IsShowing("Hud/Bonus"), bonus > 0);
    }
}

TEST_F(Hud, StunOutranksTheMissWarning) {
    // The second round starts with the miss warning showing, so the stun has to replace it and not
    // merely fill an empty line.
    for (int round = 0; round < 2; ++round) {
        ui.SetStun(1.21f);
        ui.SetMiss(1);
        // Clearing the miss must not clear the stun's text. The time left is rounded up to a
        // tenth, so 1.21 reads 1.3.
        ui.SetMiss(0);
        EXPECT_EQ(TextOf("Hud/Warning"), "SLING LOCKED 1.3s");
        ui.SetStun(0);
        ui.SetMiss(1);
        // Repeating a stun of zero, as happens in each frame without one, must leave the miss
        // warning alone.
        ui.SetStun(0);
        EXPECT_EQ(TextOf("Hud/Warning"), "NO ANCHOR IN REACH");
    }
    ui.SetMiss(0.05f);
    EXPECT_FALSE(IsShowing("Hud/Warning"));
}

TEST_F(Hud, StarMeterLightsWhatIsHeldAndFollowsWhatIsNeeded) {
    ui.PulseStarMeter();
    ui.SetStarMeter(3, 5, true);
    // Pips count from zero, so with three held Pip2 is the last one lit, and it is the one the
    // pulse enlarges.
    EXPECT_EQ(Find<Image>("Pip2").GetColor(), Color::White());
    EXPECT_NE(Find<Image>("Pip3").GetColor(), Color::White());
    EXPECT_FLOAT_EQ(Find("Pip2").GetTransform().LocalScale().x, 1.45f);

    Wait(0.4f);
    ui.SetStarMeter(3, 6, true);
    EXPECT_EQ(Find("StarMeter").ChildCount(), 6);
    EXPECT_EQ(Find("Pip2").GetTransform().LocalScale().x, 1);
    ui.SetStarMeter(0, 6, true);
    EXPECT_FALSE(IsShowing("StarMeter"));
}

TEST_F(Hud, PopupsSitWhereTheRunViewPutsThem) {
    ui.SetPopups(popups);
    EXPECT_LT(Find<RectTransform>("Popup7").WorldCenter().XY().Magnitude(), 0.1f);
    // A shorter list must hide the lines that the longer one before it had used.
    ui.SetPopups(std::span(popups).first(1));
    EXPECT_TRUE(IsShowing("Popup0"));
    EXPECT_FALSE(IsShowing("Popup1"));
}

TEST_F(Hud, FeedbackIsAsLightAsTheHudsWordsAndKeepsItsMarginFromTheWalls) {
    constexpr Color Gold = Color::Rgb(0xffe56b), Slate = Color::Rgb(0x8a93b0);
    const auto luminance = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    // With the hex bytes as fractions of 255, slate has a luminance of about 0.58 and must be
    // lightened, while gold has about 0.89 and stays as it is. At x 389 and 1, both texts would
    // run over the sides if they were not moved.
    ui.SetPopups(std::vector<HudPopup>{{"SHIELD BROKE", Slate, 389, 400, 1.3f}, {"COMBO x5", Gold, 1, 500, 1.3f}});
    const Label& grey = Find<Label>("Popup0");
    EXPECT_GE(luminance(grey.GetColor()), 0.8f);
    EXPECT_GT(grey.GetColor().b, grey.GetColor().r) << "keeps its hue";
    EXPECT_EQ(Find<Label>("Popup1").GetColor(), Gold);

    // The HUD's counter stands as far from the view's side as any of its pieces.
    const Rect view = RectTransform::Of(*grey.Owner().Parent()).ScreenBounds();
    const float margin = Find<RectTransform>("Counter").ScreenBounds().x - view.x;
    for (const char* name : {"Popup0", "Popup1"}) {
        const Label& line = Find<Label>(name);
        const Rect rect = line.Rt().ScreenBounds();
        // Half the width of the text itself, not of its box, scaled from the label's units to the
        // screen's.
        const float half = line.Layout().Extent().x * rect.width / line.Rt().Width() / 2;
        EXPECT_GE(rect.Center().x - half, view.x + margin - 0.5f) << name;
        EXPECT_LE(rect.Center().x + half, view.Max().x - margin + 0.5f) << name;
    }
}

TEST_F(Hud, AnUnchangedFrameAllocatesNothing) {
    ui.ConfigureHud(GameMode::TimeTrial);
    // The first frame may allocate while the HUD takes on its texts. The same frame again must
    // not.
    PushBusyFrame();
    EXPECT_EQ(CountAllocations([this] { PushBusyFrame(); }), 0);
}

TEST_F(Hud, OnlyButtonsCatchTapsEvenUnderTheReadyCard) {
    Listen(ui.OnPause, "pause");
    PushBusyFrame();
    ui.ShowFreeReviveToast();
    ui.ShowReady(GameMode::TimeTrial, false);
    Wait(0.7f);
    for (const char* target : {"Hud/Score", "Counter", "Hint", "Pip0", "HeartIcon", "ReadyLabel", "Hud/Zone"}) {
        MoveTo(Find<RectTransform>(target).ScreenBounds().Center());
        EXPECT_FALSE(EventSystem::Current()->IsPointerOverUi()) << target;
    }
    Tap("Hud/PauseButton");
    EXPECT_TRUE(EventSystem::Current()->IsPointerOverUi());
    EXPECT_THAT(Heard(), ElementsAre("pause"));
}

TEST_F(Hud, ReviveToastStartsOverAndThenGoes) {
    ui.ShowFreeReviveToast();
    Wait(1.6f);
    ui.ShowFreeReviveToast();
    // 2.6 seconds after the first call the toast still shows, though 1.9 seconds are enough to end
    // it, as the last wait proves. The second call therefore started its time afresh.
    Wait(1);
    EXPECT_EQ(TextOf("FreeReviveToast"), "Free Revive");
    Wait(0.9f);
    EXPECT_FALSE(Find("FreeReviveToast").ActiveSelf());
}

TEST_F(Hud, OfferButtonAnswersOnceOrExpires) {
    Listen(ui.OnSpecialOfferButtonTapped, "tapped");
    Listen(ui.OnSpecialOfferButtonExpired, "expired");
    ui.ShowSpecialOfferButton(2);
    Wait(0.5f);
    // 1.5 seconds are left, and the timer rounds up.
    EXPECT_EQ(TextOf("TimerText"), "2");
    Tap("ButtonFace");
    Tap("ButtonFace");
    // Waits past the two seconds: a button that was tapped neither answers again nor expires.
    Wait(2);
    EXPECT_THAT(Heard(), ElementsAre("tapped"));
    EXPECT_TRUE(IsShowing("SpecialOfferButton"));

    // A negative time does not expire at once. Nothing is heard after 0.9 seconds, and the expiry
    // has come by 1.4.
    ui.ShowSpecialOfferButton(-2);
    Wait(0.9f);
    EXPECT_THAT(Heard(), IsEmpty());
    Wait(0.5f);
    EXPECT_THAT(Heard(), ElementsAre("expired"));
    EXPECT_FALSE(IsShowing("SpecialOfferButton"));
}

} // namespace
} // namespace tendrio::game
