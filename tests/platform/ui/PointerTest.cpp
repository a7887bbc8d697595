/*
 * Simulated presses, moves and taps go to buttons, and the tests check which buttons report a
 * click, in what order, and how a button looks meanwhile. Buttons are placed by canvas position,
 * PixelAt turns such a position into the pixel to tap, and each click adds the button's name to
 * `clicks`. That list is never emptied within a test, so a later expectation covers everything
 * since the test began.
 */
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/events/EventSystem.h"
#include "tests/main/ExpectedLog.h"
#include "tests/platform/ui/UiTest.h"

namespace tendrio {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Pointer = UiTest;

TEST_F(Pointer, AButtonUnderAPanelGetsNoTapHoweverTransparentThePanelIs) {
    AddButton(root, "Play");
    RectTransform& panel = AddPanel(root, "Panel", {}, {600, 600}, Color::Clear());
    CanvasGroup& group = panel.Add<CanvasGroup>();
    group.SetAlpha(0);
    TapAt(PixelAt({}));
    EXPECT_THAT(clicks, IsEmpty());

    // Each way through is tried alone: first the group lets taps pass, then the group blocks again
    // but the image is no target. One "Play" is expected from each.
    group.SetBlocksRaycasts(false);
    TapAt(PixelAt({}));
    group.SetBlocksRaycasts(true);
    panel.GetComponent<Image>()->SetRaycastTarget(false);
    TapAt(PixelAt({}));
    EXPECT_THAT(clicks, ElementsAre("Play", "Play"));
}

TEST_F(Pointer, TheHighestSortingOrderIsOnTop) {
    Canvas& nested = AddButton(root, "Nested").Rt().Add<Canvas>();
    // The order of 9 must count for nothing until overriding is switched on below, so the first
    // tap goes to the later sibling.
    nested.SetSortingOrder(9);
    AddButton(root, "Later");
    TapAt(PixelAt({}));
    AddButton(Canvas::Create("Popups", 5).Rt(), "Popup");
    AddButton(Canvas::Create("Backdrop", -1).Rt(), "Backdrop");
    TapAt(PixelAt({}));
    nested.SetOverrideSorting(true);
    TapAt(PixelAt({}));
    EXPECT_THAT(clicks, ElementsAre("Later", "Popup", "Nested"));
}

TEST_F(Pointer, TapsFollowRotationMirroringAndZeroScale) {
    RectTransform& bar = AddButton(root, "Bar", {}, {400, 40}).Rt().SetPivot(anchor::Left);
    // The bar reaches 400 to the right of its pivot. Mirroring turns it to the left and the
    // quarter turn then points it down, so (0, -300) hits while (300, 0) and (0, 300) miss.
    bar.SetLocalAngle(90);
    bar.SetLocalScale({-1, 1, 1});
    for (const Vector2 miss : {Vector2{300, 0}, Vector2{0, 300}}) TapAt(PixelAt(miss));
    EXPECT_THAT(clicks, IsEmpty());
    TapAt(PixelAt({0, -300}));
    bar.SetLocalScale(0);
    TapAt(PixelAt({}));
    EXPECT_THAT(clicks, ElementsAre("Bar"));
}

TEST_F(Pointer, OnlyAPressAndReleaseOnALiveButtonClicks) {
    Button& button = AddButton(root, "A");
    AddButton(root, "B", {0, 300});
    CanvasGroup& group = root.Add<CanvasGroup>();
    // Each of these happens between a press and its release and must cost the button its click.
    const std::function<void()> spoilers[] = {
        [&] { button.SetInteractable(false); },
        [&] { group.SetInteractable(false); },
        [&] { button.SetActive(false); },
        [&] { Input::Feed(InputInterrupted{}), Step(); },
    };
    for (const auto& spoil : spoilers) {
        Press(PixelAt({}));
        spoil();
        Release();
        // All three switches are put back whichever one was used, so the next pass starts with a
        // live button.
        button.SetInteractable(true);
        group.SetInteractable(true);
        button.SetActive(true);
    }
    Press(PixelAt({}));
    MoveTo(PixelAt({0, 300}));
    Release();
    EXPECT_THAT(clicks, IsEmpty());

    // Both events are queued before a frame runs, as with a very quick tap, and the click must
    // still come.
    Input::Feed(PointerPressed{PixelAt({})});
    Input::Feed(PointerReleased{PixelAt({})});
    Step(2);
    EXPECT_THAT(clicks, ElementsAre("A"));
}

TEST_F(Pointer, HandlersMayDestroyTheirButtonOrThrow) {
    Button& doomed = AddButton(root, "Doomed");
    doomed.OnClick.Subscribe([&] { doomed.Owner().DestroyImmediately(); });
    AddButton(root, "Faulty", {0, 300}).OnClick.Subscribe([] { throw std::runtime_error("out of rope"); });
    Button& vanishing = AddButton(root, "Vanishing", {0, -300});
    Tap("Doomed");
    ExpectLog("out of rope");
    Tap("Faulty");
    Press(PixelAt({0, -300}));
    // The button goes while it is held, so the release has nothing to land on. The next tap proves
    // that the pointer is not stuck.
    vanishing.Owner().Destroy();
    Step();
    Release();
    Tap("Faulty");
    EXPECT_THAT(clicks, ElementsAre("Doomed", "Faulty", "Faulty"));
}

TEST_F(Pointer, AButtonShowsHoverPressAndDisabledAndComesBackClean) {
    Button& button = AddButton(root, "A");
    const auto settledTint = [&] {
        Wait(0.2f);
        return button.TargetGraphic()->Tint();
    };
    Input::Feed(PointerMoved{PixelAt({})});
    EXPECT_EQ(settledTint(), button.Colors().highlighted);
    Press(PixelAt({}));
    EXPECT_GT(button.TargetGraphic()->Tint().r, button.Colors().pressed.r) << "it fades";
    EXPECT_EQ(settledTint(), button.Colors().pressed);

    // The release comes while the button is inactive, yet the button must not return in its
    // pressed colour.
    button.SetActive(false);
    Release();
    button.SetActive(true);
    EXPECT_EQ(settledTint(), button.Colors().normal);
    button.SetInteractable(false);
    EXPECT_EQ(settledTint(), button.Colors().disabled);
}

TEST_F(Pointer, TheGameCanAskWhetherAPressLandedOnTheUi) {
    AddButton(root, "Pause");
    Press(PixelAt({}));
    EXPECT_TRUE(EventSystem::Current()->IsPointerOverUi());
    Release();
    Press(PixelAt({0, 500}));
    EXPECT_FALSE(EventSystem::Current()->IsPointerOverUi());
}

} // namespace
} // namespace tendrio
