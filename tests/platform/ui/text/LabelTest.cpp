/*
 * Labels are checked for their measurements, fallback fonts, allocations and sharpness. The
 * fixture holds one label of 800 by 800 on a canvas. Measurements are asked for straight after a
 * change, with no frame between, while the sharpness tests take a screenshot and sort the pixels
 * of its middle row by brightness, where the letter "I" is only its stem.
 */
#include "platform/base/ScopeExit.h"
#include "platform/graphics/Screen.h"
#include "platform/graphics/Screenshot.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Painter.h"
#include "platform/ui/text/Label.h"
#include "tests/main/Allocations.h"
#include "tests/support/PlayTest.h"

namespace tendrio {
namespace {

class LabelTest : public PlayTest {
protected:
    RectTransform& _canvas = Canvas::Create("Canvas").Rt();
    Label& _label = _canvas.AddChild("Label").Place(anchor::Center, {}, {800, 800}).Add<Label>();
};

TEST_F(LabelTest, MeasuresAreRightAtOnceEvenWhenInactive) {
    _label.SetActive(false);
    _label.SetText("hold to swing");
    const float width = _label.PreferredWidth();
    _label.SetFontSize(72);
    EXPECT_FLOAT_EQ(_label.PreferredWidth(), 2 * width);

    _label.Rt().SetSize({2 * width, 90});
    EXPECT_FALSE(_label.Overflows());
    // One unit too narrow for the line, the text wraps. Two lines do not fit into the height of 90
    // that held one, so the label overflows.
    _label.Rt().SetSize({2 * width - 1, 90});
    EXPECT_TRUE(_label.Overflows());
    EXPECT_FLOAT_EQ(_label.PreferredHeight(), 2 * 72 * TextLayout::LineHeight);
}

TEST_F(LabelTest, FollowsAChangeOfFallbackFonts) {
    _label.SetText("🏁");
    EXPECT_FALSE(_label.LacksGlyph());
    // The default font is shared, so its fallbacks are copied before they are cleared and put back
    // when the scope ends, even if an expectation fails.
    const ScopeExit restore([fonts = Font::Default().Fallbacks()] { Font::Default().SetFallbacks(fonts); });
    Font::Default().SetFallbacks({});
    EXPECT_TRUE(_label.LacksGlyph());
}

TEST_F(LabelTest, ARunningScoreAllocatesNothing) {
    _label.SetRichText(true);
    _label.SetAutoSize(20, 400);
    DrawList list;
    const auto drawFrames = [&] {
        // Two different texts take turns, so that each SetText is a real change. Both use the same
        // characters, so the second brings in no new glyphs.
        for (const char* text : {"<b>0123456789</b> metres", "<b>9876543210</b> metres"}) {
            _label.SetText(text);
            list.Reset({390, 844});
            Painter painter(list, Color::White());
            _label.Draw(painter, {0, 0, 390, 100});
        }
    };
    // The first round may allocate while buffers and glyphs are set up. Only the second round is
    // counted.
    drawFrames();
    EXPECT_EQ(CountAllocations(drawFrames), 0);
    EXPECT_EQ(list.Batches().size(), 1u);
}

TEST_F(LabelTest, AHugeLetterKeepsASharpEdge) {
    _canvas.Add<Image>(Color::Black());
    _label.SetText("I");
    _label.SetFontSize(600);
    _label.SetAlignment(TextAlignment::Center);
    const Screenshot shot = Screenshot::Take();

    int solid = 0, blurred = 0;
    for (int x = 0; x < shot.Width(); ++x) {
        const int brightness = shot.Pixel(x, shot.Height() / 2).r;
        solid += brightness > 245;
        // A stem has two edges, so the limit of 4 below allows two half-bright pixels at each.
        blurred += brightness > 10 && brightness <= 245;
    }
    EXPECT_GT(solid, 20);
    EXPECT_LE(blurred, 4);
}

TEST_F(LabelTest, TextFromTenToSixtyUnitsIsSharpOnEveryShapeOfScreen) {
    // The game lays its cards out in units of a phone 844 high.
    constexpr float CanvasUnitsPerUnit = Canvas::Height / 844;
    _canvas.Add<Image>(Color::Black());
    _label.SetText("I");
    _label.SetAlignment(TextAlignment::Center);
    for (const auto [width, height] : {std::pair{390, 844}, std::pair{780, 1688}, std::pair{1280, 720}}) {
        Screen::SetSize(width, height);
        for (const float units : {10, 14, 20, 30, 44, 60}) {
            _label.SetFontSize(units * CanvasUnitsPerUnit);
            const Screenshot shot = Screenshot::Take();
            int lit = 0, blurred = 0, brightest = 0;
            for (int x = 0; x < shot.Width(); ++x) {
                const int brightness = shot.Pixel(x, shot.Height() / 2).r;
                // `lit` includes the blurred pixels. With 3 lit and at most 2 blurred, at least
                // one must be fully bright, which is why the last check starts above 2.
                lit += brightness > 10;
                blurred += brightness > 10 && brightness <= 235;
                brightest = std::max(brightest, brightness);
            }
            const std::string where = fmt::format("{} units on {}x{}", units, width, height);
            // Each edge may fall across one pixel. A stem of a pixel or less is all edge; any wider has a solid core.
            EXPECT_GT(lit, 0) << where;
            EXPECT_LE(blurred, 2) << where;
            if (lit > 2) EXPECT_GT(brightest, 235) << where;
        }
    }
}

} // namespace
} // namespace tendrio
