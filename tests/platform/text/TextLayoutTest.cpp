/*
 * Arranges short strings with TextLayout and compares line counts, widths, glyph origins, font
 * sizes and carets with what the style asks for. Set builds a layout in one call and WidthOf
 * measures text in a roomy box, so box widths can be derived from the font instead of being
 * written as numbers. The last test leaves layout behind and reads single pixels of a GlyphField
 * built from hand-made outlines.
 */
#include <gtest/gtest.h>

#include "platform/text/TextLayout.h"

namespace tendrio {
namespace {

constexpr Vector2 Roomy{2000, 2000};

TextLayout Set(std::string_view text, const TextStyle& style, Vector2 box = Roomy) {
    TextLayout layout;
    layout.Arrange(text, style, box);
    return layout;
}

float WidthOf(std::string_view text, const TextStyle& style = {}) {
    return Set(text, style).Extent().x;
}

// Blanks at a wrap are swallowed, so three of them between the words still give two lines. A
// newline counts even when nothing follows: a, an empty line, b and a last empty line make 4. Six
// m in room for two give 3 lines, a width of 0 still puts one character on each line, and empty
// text has one line.
TEST(TextLayout, WrapsAtBlanksAndBreaksOnlyAWordThatCannotFit) {
    const struct {
        const char* text;
        float width;
        std::size_t lines;
    } cases[] = {
        {"swing low", WidthOf("swing low"), 1},
        {"swing low", WidthOf("swing low") - 1, 2},
        {"swing   low", WidthOf("swing"), 2},
        {"a\n\nb\n", 500, 4},
        {"mmmmmm", WidthOf("mm") + 1, 3},
        {"cloud/embedded/cache.json", WidthOf("cloud/embedded/") + 1, 2},
        {"abc", 0, 3},
        {"", 100, 1},
    };
    for (const auto& [text, width, lines] : cases) EXPECT_EQ(Set(text, {}, {width, 2000}).LineCount(), lines) << text;
}

TEST(TextLayout, KernsAndSpacesBetweenCharactersOnly) {
    EXPECT_LT(WidthOf("AV"), WidthOf("A") + WidthOf("V") - 1);
    // Three characters have two gaps, so a spacing of 10 adds 20 and not 30.
    EXPECT_NEAR(WidthOf("ABC", {.characterSpacing = 10}), WidthOf("ABC") + 20, 0.01f);
    EXPECT_FLOAT_EQ(WidthOf("1111"), WidthOf("8080"));
}

TEST(TextLayout, CentresTheCapitalsInTheBox) {
    const TextLayout layout = Set("H", {.size = 100, .alignment = TextAlignment::Center}, {300, 200});
    const Vector2 origin = layout.Glyphs()[0].origin;
    EXPECT_NEAR(origin.x + layout.Extent().x / 2, 150, 0.01f);
    // The origin lies on the baseline and y falls below zero from the top of the box. Half of the
    // capital height at size 100 above the baseline is the middle of 200, at -100.
    EXPECT_NEAR(origin.y + Font::Default().CapHeight() * 50, -100, 0.01f);
}

TEST(TextLayout, AutoSizeShrinksToFitThenTheEllipsisCuts) {
    const TextStyle style{.wordWrap = false, .overflow = TextOverflow::Ellipsis, .autoSize = {true, 18, 36}};
    const float full = WidthOf("Sixteen_letters_");
    EXPECT_EQ(Set("Sixteen_letters_", style).FontSize(), 36);

    // The full width belongs to size 36, so 75% of it asks for 27.
    const TextLayout shrunk = Set("Sixteen_letters_", style, {full * 0.75f, 100});
    EXPECT_NEAR(shrunk.FontSize(), 27, 0.2f);
    EXPECT_FALSE(shrunk.Overflows());

    // 30% would ask for 10.8, below the minimum of 18. The size stops there, and Overflows stays
    // true although the cut text fits.
    const TextLayout cut = Set("Sixteen_letters_", style, {full * 0.3f, 100});
    EXPECT_EQ(cut.FontSize(), 18);
    EXPECT_TRUE(cut.Overflows());
    EXPECT_LE(cut.Extent().x, full * 0.3f);
    EXPECT_EQ(cut.Glyphs().back().glyph, Font::Default().GlyphOf(U'…'));
}

TEST(TextLayout, AutoSizeWrapsALongPathAtItsFoldersRatherThanShrinking) {
    const TextStyle style{.autoSize = {true, 6, 20}};
    const std::string_view path = "/home/player/.local/share/tendrio/cloud/embedded/cache.json";
    const TextLayout wrapped = Set(path, style, {WidthOf(path, {.size = 20}) / 2, 200});
    EXPECT_EQ(wrapped.FontSize(), 20);
    EXPECT_GE(wrapped.LineCount(), 2u);
    EXPECT_FALSE(wrapped.Overflows());

    // A figure is no path: it shrinks whole.
    const std::string_view figure = "1000000/3000000";
    EXPECT_LT(Set(figure, style, {WidthOf(figure, {.size = 20}) / 2, 200}).FontSize(), 20);
}

TEST(TextLayout, EllipsisStandsForTheLinesBelowTheBox) {
    const TextLayout layout = Set("one\ntwo\nthree", {.size = 20, .overflow = TextOverflow::Ellipsis}, {200, 52});
    EXPECT_EQ(layout.LineCount(), 2u);
    EXPECT_EQ(layout.Glyphs().back().glyph, Font::Default().GlyphOf(U'…'));
}

TEST(TextLayout, TheDisplayFaceDoesNotPassAOneForAnI) {
    Font* display = Font::Load("Fonts/TendrioFont/cinzel.bold SDF");
    const TextLayout layout = Set("I1", {.font = display});
    EXPECT_EQ(layout.Glyphs()[0].font, display);
    EXPECT_NE(layout.Glyphs()[1].font, display);
}

TEST(TextLayout, MarkupIsOptInAndNests) {
    const char* text =
        "<mark=#05081A80><color=#FF0000>a<color=#00FF00><b>b</b></color>c</color></mark><size=50%>d</size><u>";
    EXPECT_EQ(Set(text, {}).Glyphs().size(), std::string_view(text).size());

    const TextLayout layout = Set(text, {.richText = true});
    const auto glyphs = layout.Glyphs();
    ASSERT_EQ(glyphs.size(), std::string_view("abcd<u>").size());
    EXPECT_EQ(glyphs[1].color, Color::Rgb(0x00FF00));
    EXPECT_NE(glyphs[1].font, glyphs[0].font);
    // Closing the inner colour brings back the outer one for c; d stands outside both and has none
    // of its own.
    EXPECT_EQ(glyphs[2].color, Color::Rgb(0xFF0000));
    EXPECT_EQ(glyphs[3].color, std::nullopt);
    EXPECT_EQ(glyphs[3].size, 18);
    ASSERT_EQ(layout.Marks().size(), 1u);
    EXPECT_NEAR(layout.Marks()[0].area.width, glyphs[3].origin.x, 0.01f);
}

TEST(TextLayout, FallbackFontsCoverTheSymbolsOfTheGame) {
    const TextStyle display{.font = Font::Load("Fonts/TendrioFont/cinzel.bold SDF")};
    ASSERT_NE(display.font, nullptr);
    // The lone byte 0xFF is not valid UTF-8, yet neither it nor the newline may count as a missing
    // glyph.
    EXPECT_FALSE(Set("▲▼▸•—×✓Åçã🏁 سلام \xFF\n", display).LacksGlyph());
    EXPECT_TRUE(Set("\U0010FFFD", display).LacksGlyph());
    EXPECT_EQ(Font::Load("Fonts/None"), nullptr);
}

TEST(TextLayout, ArabicJoinsAndRunsFromTheRight) {
    const TextLayout layout = Set("بيت 12", {});
    // Glyphs are stored from left to right as seen, so the first letter of a word read from the
    // right is the last glyph.
    const PlacedGlyph& firstLetter = layout.Glyphs().back();
    EXPECT_NE(firstLetter.glyph, firstLetter.font->GlyphOf(U'ب'));
    EXPECT_NEAR(layout.CaretAt(0).x, layout.Extent().x, 0.01f);
    // The number stands left of the word, but its own digits still run from left to right.
    EXPECT_LT(layout.CellOf(5).x, layout.CellOf(2).x);
    EXPECT_LT(layout.CellOf(4).x, layout.CellOf(5).x);
}

TEST(TextLayout, EveryCaretPositionIsFoundAgainFromItsPlace) {
    const TextLayout layout = Set("añb cd\n\nef ", {}, {WidthOf("añb c"), 2000});
    // The ñ counts once, which makes 11 characters; position 11 is the end after the trailing
    // blank.
    for (std::size_t position = 0; position <= 11; ++position) {
        EXPECT_EQ(layout.PositionAt(layout.CaretAt(position).Center()), position);
    }
}

TEST(GlyphField, OverlappingStrokesLeaveNoSeam) {
    std::vector<OutlineEdge> edges;
    for (const float left : {0.f, 10.f}) {
        Vector2 pen{left, 0};
        for (const Vector2 step : {Vector2{1, 0}, Vector2{0, 1}, Vector2{-1, 0}, Vector2{0, -1}}) {
            for (int i = 0; i < 12; ++i, pen += step) edges.push_back({pen, pen + step});
        }
    }
    const GlyphField field = GlyphField::Of(edges, 4);
    const auto at = [&](int x, int y) { return field.pixels.at((y - field.bottom) * field.width + x - field.left); };
    // The squares overlap from x 10 to 12. Pixel centre 11.5 is close to the first square's side
    // at 12, but that side is inside the joint shape and must not count. The nearest true edge is
    // 5.5 away, beyond the spread of 4, hence 255.
    EXPECT_EQ(at(11, 6), 255);
    // Half a unit from the outline is 1/8 of the spread: 127.5 plus or minus 127.5 / 8 gives 143
    // inside and 112 outside.
    EXPECT_NEAR(at(0, 6), 143, 1);
    EXPECT_NEAR(at(-1, 6), 112, 1);
}

} // namespace
} // namespace tendrio
