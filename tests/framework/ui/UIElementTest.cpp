/*
 * Launches a small canvas as the first scene and checks how elements, popups, menus and stacked
 * screens show and hide. The elements write their signals into one shared string, so a single
 * comparison covers both which signals came and in what order. Tests act through direct calls or
 * taps, let time pass, and then read and clear that string. Elements without a fade finish their
 * transitions at once; those with one leave a span in which a transition can be interrupted.
 */
#include "framework/motion/steps/FloatSequences.h"
#include "framework/ui/HookUIElementFromMenuTransitions.h"
#include "framework/ui/UIButtons.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIStack.h"
#include "platform/async/Scheduler.h"
#include "platform/async/Time.h"
#include "platform/scene/Scenes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/controls/Button.h"
#include "tests/main/ExpectedLog.h"
#include "tests/support/PlayTest.h"

namespace tendrio {
namespace {

// The waits around a fade are built from this value, so half of it lands in mid-transition.
constexpr float FadeSeconds = 0.2f;

// Open and Close share one player, so an interrupting transition works on the same fade as the one
// it replaces.
void AddFade(UIElement& element) {
    auto& player = element.Rt().Add<MotionSequencePlayer>();
    auto& fade = player.Add<FadeCanvasSequence>();
    fade.Component = player.Bind(element.Rt().Add<CanvasGroup>());
    fade.Duration = FadeSeconds;
    element.Transitions.Open.Player = element.Transitions.Close.Player = player;
}

template <class Action>
Action& AddActionButton(UIElement& element, std::string name, float y = 0) {
    RectTransform& rect = element.Rt().AddChild(std::move(name)).SetAnchoredPosition({0, y});
    rect.Add<Image>();
    rect.Add<Button>();
    return rect.Add<Action>();
}

// Expectations are written against the signals in `heard`, which the elements reach through the
// fixture.
class AppUi : public PlayTest {
protected:
    // The builder is copied into each nested lambda because the scene is built later than this
    // call. The empty second scene gives a test somewhere to go when the first must be unloaded.
    void LaunchWith(std::function<void(RectTransform&)> build) {
        Launch({[build] {
                    InstallBakeHook();
                    Scenes::Register("First", [build] { build(Canvas::Create("UI").Rt()); });
                    Scenes::Register("Second", [] {});
                },
                "First"});
    }

    /// Its signals go into `heard`: "+" and "-" when a show or a hide starts, and the same after the name at its end.
    template <class T>
    T& AddHeard(RectTransform& parent, const std::string& name) {
        T& element = parent.AddChild(name).Stretch().Add<T>();
        // The text is captured by value, since the strings passed in are temporaries that are gone
        // before a signal fires.
        const auto note = [this](std::string text) { return [this, text] { heard += text + " "; }; };
        element.OnShowStart.Register(note("+" + name));
        element.OnShowEnd.Register(note(name + "+"));
        element.OnHideStart.Register(note("-" + name));
        element.OnHideEnd.Register(note(name + "-"));
        return element;
    }

    UIPopup& LaunchPopup() {
        LaunchWith([this](RectTransform& canvas) {
            auto& popup = AddHeard<UIPopup>(canvas, "P");
            AddFade(popup);
            auto& close = AddActionButton<TransitionUIElementButton>(popup, "Close");
            close.Operation = TransitionUIElementButton::OperationMode::Hide;
            close.Element = popup;
        });
        return Find<UIPopup>("P");
    }

    // Clears as it reads, so each check covers just the signals since the one before.
    std::string Heard() { return std::exchange(heard, ""); }

    std::string heard;
};

TEST_F(AppUi, APopupSwallowsTapsWhileItMoves) {
    UIPopup& popup = LaunchPopup();
    EXPECT_FALSE(popup.Visible());
    popup.ShowSync();
    ExpectLog("UI Element P (UIPopup) Already Shown");
    // A repeated show is reported and done at once, although the fade is still running. It adds no
    // second "+P" to the signals below.
    EXPECT_TRUE(popup.Show().IsDone());
    Wait(FadeSeconds / 2);
    // Halfway through the fade the button must not take a tap; it does once the fade is over.
    EXPECT_FALSE(CanTap("Close"));
    Wait(FadeSeconds);
    Tap("Close");
    WaitUntil("the popup is gone", [&] { return !popup.Visible(); });
    EXPECT_EQ(Heard(), "+P P+ -P P- ");
}

TEST_F(AppUi, TheNewestTransitionWins) {
    UIPopup& popup = LaunchPopup();
    const Task<> show = popup.Show();
    Step(3);
    popup.Hide();
    Wait(1);
    // The show that was cut off is cancelled and its "P+" is missing, while the hide runs to its
    // end.
    EXPECT_TRUE(show.IsCancelled());
    EXPECT_FALSE(popup.Visible());
    EXPECT_EQ(Heard(), "+P -P P- ");

    // Three transitions in one frame each announce their start, but only the last one reaches its
    // end.
    popup.Show();
    popup.Hide();
    popup.Show();
    Wait(1);
    EXPECT_TRUE(CanTap("Close"));
    EXPECT_EQ(Heard(), "+P -P +P P+ ");
}

TEST_F(AppUi, APopupUnloadedInMidTransitionLeavesNothingBehind) {
    UIPopup& popup = LaunchPopup();
    popup.Show();
    Step(3);
    const Task<> hide = popup.Hide();
    // The scene goes away while the hide is under way, so the hide is cancelled without its end
    // signal. A parked count of zero shows that no coroutine is left waiting for an element that
    // is gone.
    Scenes::LoadAsync("Second");
    Wait(1);
    EXPECT_TRUE(hide.IsCancelled());
    EXPECT_EQ(Heard(), "+P -P ");
    EXPECT_EQ(Scheduler::ParkedCount(), 0);
}

TEST_F(AppUi, APageKeepsTheMenusThatTwoBranchesShare) {
    LaunchWith([this](RectTransform& canvas) {
        auto& root = AddHeard<UIMenu>(canvas, "R");
        auto& a = AddHeard<UIMenu>(root.Rt(), "A");
        auto& b = AddHeard<UIMenu>(root.Rt(), "B");
        AddActionButton<OpenUIMenuButton>(a, "Next").Menu = b;
        AddActionButton<CloseUIPageButton>(b, "Close");
    });
    UIMenu& a = Find<UIMenu>("A");
    // Opening a nested menu opens its ancestors first, from the outside in.
    a.Open();
    ExpectLog("Already Open");
    a.Open();
    EXPECT_EQ(Heard(), "+R R+ +A A+ ");
    Tap("Next");
    // "A" and "B" share the parent "R", so the change closes only "A" and gives no signal for "R".
    EXPECT_EQ(Heard(), "-A A- +B B+ ");
    // Closing the page takes the whole branch, from the inside out.
    Tap("Close");
    ExpectLog("Already Closed");
    a.Close();
    EXPECT_EQ(Heard(), "-B B- -R R- ");
}

TEST_F(AppUi, AHookedElementFollowsItsMenuAfterItsDelayInRealTime) {
    LaunchWith([this](RectTransform& canvas) {
        auto& badge = AddHeard<UIElement>(AddHeard<UIMenu>(canvas, "M").Rt(), "Badge");
        auto& hook = badge.Rt().Add<HookUIElementFromMenuTransitions>();
        hook.Show = HookUIElementFromMenuTransitions::ParameterData{.Delay = 0.3f};
    });
    // The delay must run in real time: with game time stopped, nothing is heard after 0.25 s and
    // the badge appears by 0.35 s.
    Time::SetScale(0);
    Find<UIMenu>("M").Open();
    Wait(0.25f);
    EXPECT_EQ(Heard(), "+M M+ ");
    Wait(0.1f);
    EXPECT_EQ(Heard(), "+Badge Badge+ ");
}

// Records the stack's callbacks in order, so a test can compare a screen's whole history at once.
struct StackedScreen : UIElement, UIStack::IAssign, UIStack::IPush, UIStack::IGround {
    void Assign(UIStack&) override { calls += "assign "; }
    void OnPush() override { calls += "push "; }
    void OnGroundChanged(UIStack::GroundMode mode) override {
        calls += mode == UIStack::GroundMode::Foreground ? "front " : "back ";
    }

    std::string calls;
};

class Stack : public AppUi {
protected:
    // The template is held by a shared pointer because the scene builder that hands it to the
    // stack runs later and may be copied.
    UIStack& LaunchStackOf(std::function<void(GameObject&)> build) {
        const auto screen = std::make_shared<Template>(Template{"Screen", std::move(build)});
        LaunchWith([screen](RectTransform& canvas) { canvas.Add<UIStack>().Definitions = {screen}; });
        return Find<UIStack>("UI");
    }
};

TEST_F(Stack, ScreensAreToldTheirPlaceAndReused) {
    UIStack& stack = LaunchStackOf([](GameObject& root) { root.AddComponent<StackedScreen>(); });
    // The second push sends the first screen to the back, so "first" has "back" after its opening
    // "assign push front".
    auto &first = stack.Push<StackedScreen>(), &second = stack.Push<StackedScreen>();
    EXPECT_TRUE(stack.MoveToForeground(first));
    // Already in front: the answer is false and no callback is made.
    EXPECT_FALSE(stack.MoveToForeground(first));
    EXPECT_EQ(first.Owner().SiblingIndex(), 1);
    // Hiding the front screen brings the other one forward. The next push reuses the hidden
    // object, which hears "push front" but no second "assign".
    first.Hide();
    EXPECT_EQ(&stack.Push<StackedScreen>(), &first);
    second.Hide();

    EXPECT_EQ(first.calls, "assign push front back front push front ");
    EXPECT_EQ(second.calls, "assign push front back front back ");
    ExpectLog("Hidden Without Being Registered");
    // Shown directly, the screen is unknown to the stack, so hiding it is reported and only
    // "first" remains among the instances.
    second.Show();
    second.Hide();
    EXPECT_EQ(stack.Instances().size(), 1);
    // A push needs a template that holds the type, and a template without any element is refused
    // on registration.
    EXPECT_THROW(stack.Push<UIMenu>(), std::invalid_argument);
    EXPECT_THROW(stack.RegisterTemplate(std::make_shared<Template>(Template{"Bare", [](GameObject&) {}})),
                 std::invalid_argument);
}

TEST_F(Stack, AMenuHiddenFromOutsideShowsOnItsNextPush) {
    UIStack& stack = LaunchStackOf([](GameObject& root) {
        auto& menu = root.AddComponent<UIMenu>();
        AddFade(menu);
        menu.Rt().AddChild("Detail").Add<UIMenu>();
    });
    UIMenu& menu = stack.Push<UIMenu>();
    // The second round hides the menu while its child is open; the next push must bring back the
    // menu alone.
    for (const bool withDetail : {false, true}) {
        if (withDetail) Find<UIMenu>("Detail").Open();
        // The hide bypasses the stack, which must notice it and still hand out the same object.
        menu.Hide();
        Wait(1);
        EXPECT_EQ(&stack.Push<UIMenu>(), &menu);
        EXPECT_TRUE(menu.Visible());
        EXPECT_FALSE(Find<UIMenu>("Detail").Visible());
    }
}

} // namespace
} // namespace tendrio
