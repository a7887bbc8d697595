/*
 * Builds widgets on a popup card, shows them, and checks their layout and how they answer to a
 * finger. Widgets are added first and Show is called after, because bounds and taps are only
 * meaningful once the canvas is active and has run a step. Positions are worked out from the
 * widgets' own screen bounds, so the tests do not depend on the size of the screen.
 */
#include "platform/ui/Canvas.h"
#include "scenes/widgets/Widgets.h"
#include "tests/support/PlayTest.h"

namespace tendrio::scenes {
namespace {

using game::UiKit::K;
using testing::ElementsAre;

class WidgetsTest : public PlayTest {
protected:
    void Show() {
        _canvas.SetActive(true);
        Step();
    }

    // The card is built on the canvas, and members are built in the order of their declaration, so
    // the canvas has to stay first.
    RectTransform& _canvas = Canvas::Create("Canvas").Rt();
    RectTransform& _card = AddPopupCard(_canvas, "Card", 640).Rt();
};

TEST_F(WidgetsTest, ACardHoldsTheLongestNameAndScoreUnclipped) {
    AddTitle(_card, Localized("timetrial"));
    AddBackButton(_card);
    AddCloseButton(_card);
    AddCurrencyPill(_card, "Stars", at::Top(0, 80, 116, 40), StarSprite()).label.SetText("9,999,999");
    AddText(_card, "Score", at::Row(124, 80), "9999999", type::Score);
    AddChip(_card, "Best", at::Top(0, 208, 124, 28), "NEW BEST");
    AddTabs(_card, "Tabs", at::Row(252, 46), {{"Weekly", "WEEKLY"}, {"Global", "GLOBAL"}});
    AddNotice(AddWell(_card, "Well", at::Row(310, 150)).Rt(), "Empty", "Offline", "You are offline.\nTry again later.");
    AddTextField(_card, "Name", at::Row(476, 56), "Your name", FieldText, "Edit").SetText("Sixteen_letters_");
    // The bottom row is cut into five columns: the left button takes the first two and the right
    // one the other three.
    const Box buttons = at::BottomRow(metric::CardPadding, metric::ButtonHeight);
    const Button& left = AddButton(_card, "Left", buttons.Column(0, 5, 2), Tone::Indigo, "MAIN MENU", "Home");
    const Button& right =
        AddPriceButton(_card, "Right", buttons.Column(2, 5, 3), Tone::Gold, "CONFIRM 50", GemSprite());
    Show();

    CheckScreen("widgets");
    EXPECT_EQ(TextOf("Title"), "TIME TRIAL");
    // The metrics are in layout units and the bounds in pixels. The card's width is known in both,
    // which gives the scale for the comparisons below.
    const float pixelsPerUnit = _card.ScreenBounds().width / metric::CardWidth;
    const Rect first = left.Rt().ScreenBounds(), second = right.Rt().ScreenBounds();
    // Together the three checks fix the row: padding on the left, one gap between the buttons, and
    // the same padding on the right.
    EXPECT_NEAR(first.x - _card.ScreenBounds().x, metric::CardPadding * pixelsPerUnit, 0.01f);
    EXPECT_NEAR(second.x - first.Max().x, metric::Gap * pixelsPerUnit, 0.01f);
    EXPECT_NEAR(_card.ScreenBounds().Max().x - second.Max().x, metric::CardPadding * pixelsPerUnit, 0.01f);
}

TEST_F(WidgetsTest, ASmallButtonCatchesAFingerBesideIt) {
    int clicks = 0;
    Button& button = AddIconButton(_card, "Edit", at::Center(0, 0, 30, 30), "Edit");
    button.OnClick.Subscribe([&] { ++clicks; });
    Show();
    // The button is 30 wide, so its edge lies 15 from the centre. A tap at 25 is outside what is
    // drawn and still counts; one at 30 does not, which leaves one click.
    TapAt(button.Rt().LocalToScreen().Point({25 * K, 0}));
    TapAt(button.Rt().LocalToScreen().Point({30 * K, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, APressShrinksAButtonAndItAlwaysComesBack) {
    // A button may be built at scale 0, as when it is to pop in, and get its real scale only
    // later. The press must start from the scale it has at that moment: 2 shrinks to 1.88 and 1 to
    // 0.94. Had it kept the 0 it was built with, it would vanish on release.
    for (const auto& [builtAt, restsAt] : {std::pair{2.f, 2.f}, {0.f, 1.f}}) {
        _canvas.SetActive(false);
        RectTransform& button = AddButton(_card, "Play", at::Center(0, 0, 100, 60), Tone::Gold, "PLAY").Rt();
        button.SetLocalScale(builtAt);
        Show();
        button.SetLocalScale(restsAt);

        Press(button.ScreenBounds().Center());
        Wait(0.2f);
        EXPECT_FLOAT_EQ(button.LocalScale().x, restsAt * 0.94f);
        Release();
        Wait(0.4f);
        EXPECT_FLOAT_EQ(button.LocalScale().x, restsAt);

        Press(button.ScreenBounds().Center());
        // A button hidden in the middle of a press must have its full scale at once: there is no
        // wait before the check, since nothing moves a hidden button back.
        button.SetActive(false);
        Release();
        EXPECT_FLOAT_EQ(button.LocalScale().x, restsAt);
    }
}

TEST_F(WidgetsTest, ASwitchIsTappedOrDragged) {
    game::SliderToggleHelper& toggle = AddSwitch(_card, "Haptics", at::Center(0, 0, 84, 54));
    const Slider& slider = *toggle.GetComponent<Slider>();
    std::vector<bool> heard;
    toggle.OnToggled.Subscribe([&](bool on) { heard.push_back(on); });
    Show();

    // Where the tap lands does not matter, only that it lands: the left side turns the switch on
    // and the right side turns it off again.
    Tap("Haptics", {0.2f, 0.5f});
    EXPECT_EQ(slider.Value(), 1);
    Tap("Haptics", {0.8f, 0.5f});
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre(true, false));

    // Read while the switch is off, the state to which each drag below returns it first.
    const Vector2 knob = slider.HandleRect()->ScreenBounds().Center();
    const auto dragThrough = [&](std::initializer_list<float> offsets) {
        // The reset makes no event of its own; otherwise the second drag, which starts after the
        // first left the switch on, would hear a false before its true.
        toggle.SetState(false, false);
        Press(knob);
        for (const float offset : offsets) MoveTo(knob + Vector2{offset, 0});
        Release();
        return std::exchange(heard, {});
    };
    // A drag is heard twice, and the last event agrees with where the finger let go: 40 to the
    // right is on, back at 2 is off.
    EXPECT_THAT(dragThrough({17, 40}), ElementsAre(true, true));
    EXPECT_THAT(dragThrough({17, 40, 2}), ElementsAre(true, false));
    EXPECT_EQ(slider.Value(), 0);
}

} // namespace
} // namespace tendrio::scenes
