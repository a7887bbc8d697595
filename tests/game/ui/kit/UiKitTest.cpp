/*
 * Checks the shared UI helpers: choice of font weight, generated sprites, scaling of a whole tree,
 * and the two components that fit panels to the screen. The layout tests place a scaled panel on a
 * canvas, set a safe area and compare the resulting screen bounds with sums done by hand. Screen
 * coordinates grow upwards here, so the top of a safe area is its y plus its height.
 */
#include "game/ui/kit/UiKit.h"
#include "game/ui/kit/UiScreenFill.h"
#include "game/ui/kit/UiScreenLayout.h"
#include "platform/graphics/Screen.h"
#include "platform/graphics/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Shadow.h"
#include "tests/support/PlayTest.h"

namespace tendrio::game {
namespace {

class UiKitTest : public PlayTest {
protected:
    /// Centred and scaled to fit, as the overlay shows a full-screen panel.
    static RectTransform& FittedPanel() {
        RectTransform& canvas = Canvas::Create("Canvas").Rt();
        RectTransform& panel = canvas.AddChild("Panel").Place(anchor::Center, {}, {1080, 1500});
        panel.SetLocalScale(UiKit::WidthFit(&canvas));
        return panel;
    }
};

TEST_F(UiKitTest, EveryWeightHasItsFontAndAutoFollowsTheStyle) {
    using enum FontWeight;
    for (const FontWeight weight : {Regular, SemiBold, Bold, ExtraBold, Display, DisplayBold}) {
        EXPECT_NE(UiKit::FontFor(weight), nullptr);
    }
    // With Auto, a bold style gives the Bold weight above size 10 but not at 10 itself. Bold
    // italic stays Regular even at 30, and an explicit weight ignores both style and size.
    EXPECT_EQ(UiKit::ResolveWeight(Auto, FontStyle::Bold, 10), Regular);
    EXPECT_EQ(UiKit::ResolveWeight(Auto, FontStyle::Bold, 10.5f), Bold);
    EXPECT_EQ(UiKit::ResolveWeight(Auto, FontStyle::BoldItalic, 30), Regular);
    EXPECT_EQ(UiKit::ResolveWeight(Auto, FontStyle::Normal, 30), SemiBold);
    EXPECT_EQ(UiKit::ResolveWeight(Display, FontStyle::Bold, 5), Display);
}

TEST_F(UiKitTest, RoundedSpritesCutTheirCorners) {
    for (const auto& [sprite, expected] : {std::pair{UiKit::HudSprite(), 276}, {UiKit::ButtonSprite(), 320}}) {
        int transparent = 0;
        // The single index walks the 64 by 64 texture row by row, with i % 64 as the column and i
        // / 64 as the row. The fully transparent pixels are those cut away at the corners.
        for (int i = 0; i < 64 * 64; ++i) transparent += sprite->GetTexture()->Pixel(i % 64, i / 64).a == 0;
        EXPECT_EQ(transparent, expected);
    }
}

TEST_F(UiKitTest, ScaleTreeReachesInactiveLabelsAndOutlines) {
    RectTransform& root = GameObject::CreateInactive("Root").AddComponent<RectTransform>();
    Label& label = UiKit::Label(root, "Title", "VS", 26, Color::White(), FontStyle::Bold);
    UiKit::TopAnchor(label.Rt(), 96, 44.2f, -36);
    label.SetAutoSize(15.6f, 26);
    const Outline& outline = label.Rt().Add<Outline>();
    // The label is switched off before scaling, so a walk that visits active objects alone would
    // miss it and its outline.
    label.SetActive(false);

    UiKit::ScaleTree(root);
    EXPECT_EQ(label.Style(), FontStyle::Normal);
    // Every expected size is the original times the same factor K, about 2.27488: 26 becomes
    // 59.147, the minimum 15.6 becomes 35.488, the offset 96 becomes 218.389 and the width inset
    // 36 becomes 81.896.
    EXPECT_FLOAT_EQ(label.FontSize(), 59.14692f);
    EXPECT_FLOAT_EQ(label.GetAutoSize().min, 35.488155f);
    EXPECT_FLOAT_EQ(label.Rt().AnchoredPosition().y, -218.38864f);
    EXPECT_FLOAT_EQ(label.Rt().SizeDelta().x, -81.89574f);
    EXPECT_FLOAT_EQ(outline.EffectDistance().x, UiKit::K);
}

TEST_F(UiKitTest, ScreenFillFollowsTheSafeArea) {
    RectTransform& sheet = FittedPanel().AddChild("Sheet");
    sheet.Add<UiScreenFill>(100.f);
    Screen::SetSafeArea({0, 20, 390, 780});
    Step();

    const Rect bounds = sheet.ScreenBounds();
    // The safe area reaches from 20 to 800, and the fill stays 100 below its top: 800 - 100 = 700.
    // Its lower edge ignores the safe area and passes the bottom of the screen.
    EXPECT_NEAR(bounds.Max().y, 700, 0.01f);
    EXPECT_NEAR(bounds.y, -1.5f, 0.01f);
    EXPECT_NEAR(bounds.width, 391.5f, 0.01f);
}

TEST_F(UiKitTest, ScreenLayoutPinsOnlyWhenTheScreenChanges) {
    using enum UiScreenLayout::Pin;
    Screen::SetSafeArea({0, 20, 390, 780});
    RectTransform& panel = FittedPanel();
    const auto child = [&](const char* name) { return &panel.AddChild(name).Place(anchor::Top, {}, {100, 100}); };
    RectTransform *list = child("List"), *footer = child("Footer"), *crossed = child("Crossed");
    footer->SetPivot(anchor::Bottom);
    panel.Add<UiScreenLayout>().Configure(
        {{list, Stretch, 50, 90}, {}, {footer, Bottom, 0, 10}, {crossed, Stretch, 500, 500}});

    // The pins already hold without a step, so Configure applies them at once. The list spans 800
    // - 50 = 750 down to 20 + 90 = 110, and the footer stands at 20 + 10 = 30.
    EXPECT_NEAR(list->ScreenBounds().Max().y, 750, 0.01f);
    EXPECT_NEAR(list->ScreenBounds().y, 110, 0.01f);
    EXPECT_NEAR(footer->ScreenBounds().y, 30, 0.01f);
    // Its top would be 800 - 500 = 300 and its bottom 20 + 500 = 520. Edges that cross like this
    // leave the element where it was.
    EXPECT_EQ(crossed->AnchoredPosition(), Vector2{});

    // A position set by hand survives a step while the screen stays the same. The new safe area
    // starts at 0, which pins the footer again, now at 0 + 10 = 10.
    footer->SetAnchoredPosition({});
    Step();
    EXPECT_EQ(footer->AnchoredPosition(), Vector2{});
    Screen::SetSafeArea({0, 0, 390, 844});
    Step();
    EXPECT_NEAR(footer->ScreenBounds().y, 10, 0.01f);
}

} // namespace
} // namespace tendrio::game
