/*
 * Drives lists, sliders, dropdowns and foldouts through simulated pointer input, then compares the
 * state they end in and the events they raised. Callbacks collect values in local vectors, while
 * buttons add their names to the fixture's clicks. Comparing with an exact list also shows that
 * nothing was reported twice or too early.
 */
#include "platform/ui/controls/Dropdown.h"
#include "platform/ui/controls/Foldout.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "tests/platform/ui/UiTest.h"

namespace tendrio {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Controls = UiTest;

float Scrolled(const ScrollRect& list) {
    return list.Content()->AnchoredPosition().y;
}

TEST_F(Controls, ADragThatStartsOnARowsButtonScrollsAndDoesNotClick) {
    const ScrollRect& list = AddList();
    Drag("Row3", {40, 300});
    Wait(1);
    EXPECT_NEAR(Scrolled(list), 300, 1);
    EXPECT_EQ(list.Content()->AnchoredPosition().x, 0);
    EXPECT_THAT(clicks, IsEmpty());
    EXPECT_EQ(Find<Image>("Row3").Tint(), Color::White());

    // Ten units stay below the distance at which a drag takes the press away from the button.
    Drag("Row4", {0, 10});
    EXPECT_THAT(clicks, ElementsAre("Row4")) << "a shaky tap is still a tap";
    TapAt(PixelAt({0, 250}));
    EXPECT_EQ(clicks.size(), 1u) << "the mask keeps taps from rows that are scrolled out";
}

TEST_F(Controls, AFlingCoastsToRestAndATapThatCatchesItClicksNothing) {
    const ScrollRect& list = AddList();
    Fling("Row3", {0, 60});
    const float atRelease = Scrolled(list);
    Wait(5);
    EXPECT_GT(Scrolled(list), atRelease + 100);
    EXPECT_EQ(list.Velocity(), Vector2{});

    Fling("List", {0, 150});
    // No wait comes between the fling and this tap, so it meets a list still in motion: the press
    // stops the list and is used up by that.
    TapAt(PixelAt({}));
    EXPECT_EQ(list.Velocity(), Vector2{});
    EXPECT_THAT(clicks, IsEmpty());
}

TEST_F(Controls, AListStaysWithinItsContentAndReportsEachMoveOnce) {
    ScrollRect& list = AddList();
    std::vector<float> reports;
    list.OnValueChanged.Subscribe([&](Vector2 position) { reports.push_back(position.y); });
    list.SetScrollSensitivity(50);
    Scroll("List", 3);
    Scroll("Row1", -2);
    Scroll("List", -99);
    list.Content()->SetSizeDelta({0, 1000});
    Step(5);
    list.Content()->SetSizeDelta({0, 300});
    Step(5);
    // Scrolling by 3 at the top moves nothing and reports nothing; -2 at 50 each gives 100; -99
    // stops at the end, 1600. With the content cut to 1000 the end is 600, as the view is 400
    // high, and content shorter than the view goes back to 0.
    EXPECT_THAT(reports, ElementsAre(100, 1600, 600, 0));
}

TEST_F(Controls, ASliderJumpsToAPressAndFollowsItsHandleToTheEnds) {
    RectTransform& track = AddPanel(root, "Slider", {}, {400, 60});
    RectTransform& fill = AddPanel(track, "Fill", {}, {}).Stretch();
    Slider& slider = track.Add<Slider>();
    slider.SetFillRect(fill);
    slider.SetHandleRect(AddPanel(track, "Handle", {}, {80, 80}));
    slider.SetRange(10, 20);
    std::vector<float> values;
    slider.OnValueChanged.Subscribe([&](float value) { values.push_back(value); });

    Tap("Slider", {0.75f, 0.5f});
    // A press on the handle takes hold of it without a jump, although 0.9 of its 80 units lies 32
    // from its middle, which would be worth 0.8 in value.
    Tap("Handle", {0.9f, 0.5f});
    EXPECT_THAT(values, ElementsAre(17.5f));
    // 17.5 is 75% of the range, and 75% of the 400 wide track is 300.
    EXPECT_THAT(fill.WorldBounds(), IsRect(Rect{-200, -30, 300, 60}));

    Drag("Handle", {-500, 200});
    EXPECT_EQ(values.back(), 10);
    values.clear();
    slider.SetValueWithoutNotify(15);
    slider.SetInteractable(false);
    Drag("Handle", {100, 0});
    EXPECT_EQ(slider.Value(), 15);
    EXPECT_THAT(values, IsEmpty());
}

TEST_F(Controls, ADropdownOpensOverItsNeighboursAndClosesOnAPickOrBesideIt) {
    Dropdown& dropdown = Dropdown::AddTo(root.AddChild("Size").Place(anchor::Bottom, {0, 50}, {500, 88}), {});
    // Added after the dropdown, this button would lie over the open list and take its taps if the
    // list did not come to the front.
    AddButton(root, "Neighbour", {}, {1080, 1600});
    dropdown.SetOptions({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    std::vector<int> picks;
    dropdown.OnValueChanged.Subscribe([&](int index) { picks.push_back(index); });

    Tap("Size");
    ScrollTo("10");
    Tap("10");
    EXPECT_EQ(TextOf("Size"), "10");
    Tap("Size");
    EXPECT_TRUE(CanTap("10")) << "it opens on the chosen option";
    TapAt(PixelAt({0, 500}));
    EXPECT_FALSE(dropdown.IsOpen());
    Tap("Size");
    dropdown.SetActive(false);
    EXPECT_FALSE(IsShowing("DropdownList"));
    // Index 9 is the option "10"; reopening, tapping beside the list and deactivating add no pick.
    EXPECT_THAT(picks, ElementsAre(9));
    EXPECT_THAT(clicks, IsEmpty());
}

TEST_F(Controls, AFoldoutRevealsItsToggleAndPushesTheNextOneDown) {
    root.Add<VerticalLayoutGroup>(LayoutGroup::Settings::Column());
    const Foldout& ads = Foldout::AddTo(root.AddChild("Ads"), "Ads", {});
    const Foldout& next = Foldout::AddTo(root.AddChild("Next"), "Next", {});
    const Toggle& skip = Toggle::AddTo(ads.Content().AddChild("Skip"), {});
    skip.Rt().Add<LayoutElement>().settings.preferredHeight = 100;
    Step();
    const float collapsedY = next.Rt().Position().y;
    EXPECT_FALSE(IsShowing("Skip"));

    Tap("Ads/Header");
    // The y axis points up, so opening lowers Next; 100 of the 112 are the height set for Skip.
    EXPECT_EQ(next.Rt().Position().y, collapsedY - 112);
    Tap("Skip");
    EXPECT_TRUE(skip.IsOn() && IsShowing("Skip/Tick"));
    Tap("Skip");
    EXPECT_FALSE(skip.IsOn() || IsShowing("Skip/Tick"));
}

} // namespace
} // namespace tendrio
