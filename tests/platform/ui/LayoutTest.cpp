/*
 * Places rects under the fixture's root and compares their bounds with numbers worked out by hand.
 * Plain anchors are read back at once, whereas the tests of layout groups and fitters step a frame
 * or call RebuildLayout before they measure. The canvas starts at 1080 by 1920 units on 540 by 960
 * pixels, with its origin in the middle.
 */
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutFitter.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/text/Label.h"
#include "tests/platform/ui/UiTest.h"

namespace tendrio {
namespace {

using Layout = UiTest;

TEST_F(Layout, RectsFollowTheScreenAndTheirParentsAtOnceEvenWhenInactive) {
    root.SetActive(false);
    RectTransform& card = root.AddChild("Card").Stretch({.left = 10, .right = 30, .top = 100});
    RectTransform& close = card.AddChild("Close").Place(anchor::TopRight, {-10, -20}, {50, 40});
    EXPECT_THAT(card.WorldBounds(), IsRect(Rect{-530, -960, 1040, 1820}));
    // In canvas units the button spans 450 to 500 across and 800 to 840 up; adding 540 and 960 and
    // halving gives pixels.
    EXPECT_THAT(close.ScreenBounds(), IsRect(Rect{495, 880, 25, 20}));

    Screen::SetSize(390, 844);
    // The height stays at 1920 units, so the width becomes 390 * 1920 / 844.
    EXPECT_NEAR(root.Width(), 887.2f, 0.01f);
    EXPECT_NEAR(close.WorldBounds().Max().x, 443.6f - 40, 0.01f);

    close.SetPosition({0, 0});
    EXPECT_THAT(close.WorldBounds(), IsRect(Rect{-50, -40, 50, 40}));
    close.SetLocalAngle(90);
    close.SetLocalScale({-2, 1, 1});
    // Around the pivot, the top right corner, the scale maps x from -50..0 to 0..100, and the
    // quarter turn then swaps the sides: 40 wide and 100 high.
    EXPECT_THAT(close.WorldBounds(), IsRect(Rect{0, 0, 40, 100}));
}

TEST_F(Layout, ARowCentresTheChildrenThatAreActiveAndNotIgnored) {
    RectTransform& row = AddPanel(root, "Row", {}, {500, 80});
    row.Add<HorizontalLayoutGroup>(LayoutGroup::Settings{.spacing = 16, .alignment = anchor::Center});
    RectTransform& icon = AddPanel(row, "Icon", {}, {56, 56});
    AddPanel(row, "Off", {}, {99, 99}).SetActive(false);
    RectTransform& free = AddPanel(row, "Free", {7, 7}, {10, 10});
    free.Add<LayoutElement>().settings.ignoreLayout = true;
    RectTransform& text = AddPanel(row, "Text", {}, {360, 60}).SetPivot(anchor::BottomLeft);
    Step();
    // Only Icon and Text take part: 56 + 16 + 360 = 432, so the row starts at -216 and Text at
    // -216 + 56 + 16 = -144, whatever its pivot.
    EXPECT_THAT(icon.WorldBounds(), IsRect(Rect{-216, -28, 56, 56}));
    EXPECT_THAT(text.WorldBounds(), IsRect(Rect{-144, -30, 360, 60}));
    EXPECT_THAT(free.WorldBounds(), IsRect(Rect{2, 2, 10, 10}));
}

TEST_F(Layout, ControlledChildrenShareSpareRoomAndShrinkTogether) {
    RectTransform& row = AddPanel(root, "Row", {}, {500, 80});
    row.Add<HorizontalLayoutGroup>(LayoutGroup::Settings{.padding = Padding::All(10), .controlWidth = true});
    RectTransform& fixed = row.AddChild("Fixed");
    RectTransform& growing = row.AddChild("Growing");
    fixed.Add<LayoutElement>(LayoutElement::Settings{.preferredWidth = 100});
    growing.Add<LayoutElement>(LayoutElement::Settings{.preferredWidth = 200, .flexibleWidth = 1});
    Step();
    // Inside the padding 480 remain; the spare 180 goes to the flexible child alone.
    EXPECT_EQ(Vector2(fixed.Width(), growing.Width()), Vector2(100, 380));
    row.SetSizeDelta({170, 80});
    Step();
    // Now 150 units must serve a preferred 300, so both children are halved.
    EXPECT_EQ(Vector2(fixed.Width(), growing.Width()), Vector2(50, 100));
}

TEST_F(Layout, AFittedColumnGrowsWithItsWrappedTextInOnePass) {
    RectTransform& column = AddPanel(root, "Column", {}, {300, 0});
    column.Add<VerticalLayoutGroup>(LayoutGroup::Settings::Column(0, Padding::All(20)));
    column.Add<ContentSizeFitter>(FitSides::Height);
    const Label& label = column.AddChild("Text").Add<Label>("A sentence that is far too long for a single line");
    // The wrapped height depends on the width, so one pass has to settle 300 - 40 = 260 across
    // before it measures down.
    RebuildLayout(column);
    EXPECT_GE(label.Layout().LineCount(), 3u);
    EXPECT_FALSE(label.Overflows());
    EXPECT_FLOAT_EQ(column.Height(), label.PreferredHeight() + 40);
}

TEST_F(Layout, AspectFitters) {
    const std::pair<AspectMode, Vector2> cases[] = {{AspectMode::FitInParent, {1080, 540}},
                                                    {AspectMode::EnvelopeParent, {3840, 1920}},
                                                    {AspectMode::WidthControlsHeight, {100, 50}},
                                                    {AspectMode::HeightControlsWidth, {200, 100}}};
    for (const auto& [mode, size] : cases) {
        RectTransform& video = root.AddChild("Video");
        // A ratio of 0 is ignored and 2 stays in force. The last two cases start from a new
        // child's default size of 100 by 100.
        video.Add<AspectRatioFitter>(mode, 2.0f).SetAspectRatio(0);
        Step();
        EXPECT_EQ(video.Size(), size);
    }
}

} // namespace
} // namespace tendrio
