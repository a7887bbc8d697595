/*
 * Breaks a styled text into lines, picks its size and places glyphs, marks and carets. Arrange
 * measures the characters once in ems, so trying another size only means breaking lines again
 * against a box divided by that size. The chosen lines are then cut if asked, shaped again one by
 * one and placed from the top down. Glyphs run in visual order while lines and cells are indexed
 * by character, and the caret queries rely on those cells. They need an earlier Arrange, which
 * leaves at least one line even for an empty text.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace tendrio {
namespace {

constexpr float Unlimited = std::numeric_limits<float>::infinity();
/// In ems. Keeps a text in a box of exactly its own width from wrapping through rounding.
constexpr float Tolerance = 0.002f;
/// In ems: how much of the leading may stick out of the box, since no ink does.
constexpr float SpareLeading = 0.3f;

bool IsGap(char32_t character) {
    // A line break is a control character, so it counts as a gap too.
    return character == U' ' || IsInvisible(character);
}

/// A line may end after a blank or a hyphen, and after the slash inside a path, so that a long file name wraps at its
/// folders rather than shrinking the whole text. Not before a digit: "1/3" stays whole.
bool MayBreakAfter(std::span<const StyledCharacter> characters, std::size_t i) {
    const char32_t code = characters[i].code;
    if (code == U' ' || code == U'-') return true;
    if (code != U'/' || i == 0 || i + 1 == characters.size()) return false;
    const char32_t before = characters[i - 1].code, after = characters[i + 1].code;
    return !IsGap(before) && !IsGap(after) && !(after >= U'0' && after <= U'9');
}

/// 0 at the left or the top, 1 at the right or the bottom.
Vector2 AlignmentShares(TextAlignment alignment) {
    // Relies on the enum listing its values row by row, three to a row: BottomLeft is 6, so column
    // 0 and row 2, which gives {0, 1}.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    return {static_cast<float>(column) / 2, static_cast<float>(row) / 2};
}

} // namespace

void TextLayout::Arrange(std::string_view text, const TextStyle& style, Vector2 box) {
    _style = style;
    _box = box;
    const float fullSize = style.autoSize.enabled ? style.autoSize.max : style.size;
    // Divided by the largest size, so that spacing shrinks with the text: 4 units at a maximum of
    // 40 are 0.1 em, or 2 units once the text is set at 20.
    _characterSpacing = fullSize > 0 ? style.characterSpacing / fullSize : 0;
    _lineSpacing = fullSize > 0 ? style.lineSpacing / fullSize : 0;

    ReadStyledText(text, style, _characters);
    Measure();
    _size = std::max(ChooseSize(), 0.f);
    // Breaks the lines again, since the last size that ChooseSize tried need not be the one it
    // returned. The result is taken before lines are dropped, so a text that gets cut still
    // reports that it overflows.
    _overflows = !BreakAndFit(_size) && !_characters.empty();
    if (style.overflow == TextOverflow::Ellipsis) DropHiddenLines();
    PlaceLines();
}

void TextLayout::Measure() {
    // A character without a glyph of its own, such as a line break or a later part of a ligature,
    // keeps an advance of 0.
    _advances.assign(_characters.size(), 0);
    _lacksGlyph = false;
    for (auto paragraph = _characters.begin(); paragraph != _characters.end();) {
        const auto end = std::ranges::find(paragraph, _characters.end(), U'\n', &StyledCharacter::code);
        const auto first = static_cast<std::size_t>(paragraph - _characters.begin());
        ShapeLine({paragraph, end}, _shaped);
        for (const ShapedGlyph& glyph : _shaped) {
            // Shaping counts from the start of the paragraph, the advances from the start of the
            // text. Several glyphs of one character add up.
            const std::size_t index = first + glyph.character;
            _advances[index] += glyph.advance + SpacingAfter(_characters[index]);
            _lacksGlyph |= glyph.glyph == 0;
        }
        paragraph = end == _characters.end() ? end : end + 1;
    }
}

/// Spacing would tear the letters of a joining script apart.
float TextLayout::SpacingAfter(const StyledCharacter& character) const {
    return _characterSpacing != 0 && !IsRightToLeft(character.code) ? _characterSpacing : 0;
}

float TextLayout::ChooseSize() {
    if (!_style.autoSize.enabled) return _style.size;
    // A size at which a word has to be split is refused even if the lines would fit.
    const auto suits = [this](float size) { return BreakAndFit(size) && !_brokeAWord; };
    float tooLarge = _style.autoSize.max;
    if (suits(tooLarge)) return tooLarge;

    // Leaves 1/256 of the range: from 10 to 74, the result is within 0.25 of the limit found.
    constexpr int Halvings = 8;
    // The smallest size is taken without a trial, so the text may still overflow at it. A minimum
    // above the maximum falls back to the maximum.
    float size = std::min(_style.autoSize.min, tooLarge);
    for (int i = 0; i < Halvings; ++i) {
        const float middle = (size + tooLarge) / 2;
        (suits(middle) ? size : tooLarge) = middle;
    }
    return size;
}

bool TextLayout::BreakAndFit(float size) {
    // A size of zero can't divide the box, so it counts as endless room.
    const Vector2 room = size > 0 ? _box / size : Vector2{Unlimited, Unlimited};
    BreakLines(_style.wordWrap ? room.x + Tolerance : Unlimited);
    return std::ranges::max(_lines, {}, &Line::width).width <= room.x + Tolerance &&
           HeightOf(_lines) <= room.y + SpareLeading;
}

void TextLayout::BreakLines(float maxWidth) {
    _lines.clear();
    _brokeAWord = false;
    for (std::size_t begin = 0;; begin = _lines.back().end) {
        const Line& line = _lines.emplace_back(NextLine(begin, maxWidth));
        const char32_t last = line.end > line.begin ? _characters[line.end - 1].code : U'\0';
        if (line.end == _characters.size() && last != U'\n') return;
        _brokeAWord |= !IsGap(last) && !MayBreakAfter(_characters, line.end - 1);
    }
}

TextLayout::Line TextLayout::NextLine(std::size_t begin, float maxWidth) const {
    // Starts from the first character's scale, so that a blank line has a height as well.
    Line line{begin, begin, 0, begin < _characters.size() ? _characters[begin].look.scale : 1};
    std::optional<Line> upToLastBreak;
    float pen = 0;
    for (std::size_t i = begin; i < _characters.size(); ++i) {
        const StyledCharacter& character = _characters[i];
        pen += _advances[i];
        if (!IsGap(character.code)) {
            const float width = pen - SpacingAfter(character);
            // The first character stays however narrow the box, and one without width, such as a
            // combining mark, isn't parted from its base. With a limit of 5, letters of 2 and a
            // blank of 1, "ab cd" reaches 7 at "c" and goes back to the break after the blank: end
            // 3, width 4. Without such a break the word is split here.
            if (width > maxWidth && i > begin && _advances[i] > 0) return upToLastBreak.value_or(line);
            line.width = width;
            line.scale = std::max(line.scale, character.look.scale);
        }
        // Gaps move the end but not the width, so blanks may hang over the edge without causing a
        // wrap.
        line.end = i + 1;
        if (character.code == U'\n') break;
        if (MayBreakAfter(_characters, i)) upToLastBreak = line;
    }
    // Blanks that end the whole text are meant: they pad a mark, or were just typed.
    const bool endsInBlank = line.end == _characters.size() && line.end > begin && _characters.back().code == U' ';
    // Counted only if they fit; otherwise typing blanks at the edge would make the text overflow.
    if (endsInBlank && pen <= maxWidth) line.width = pen - _characterSpacing;
    return line;
}

float TextLayout::HeightOf(std::span<const Line> lines) const {
    // Spacing lies between lines, one fewer than there are lines: three at scale 1 with spacing
    // 0.1 take 3 * 1.25 + 2 * 0.1 = 3.95.
    float height = -_lineSpacing;
    for (const Line& line : lines) height += line.scale * LineHeight + _lineSpacing;
    return height;
}

// The first line stays even when it is too high by itself.
void TextLayout::DropHiddenLines() {
    while (_lines.size() > 1 && (HeightOf(_lines) - SpareLeading) * _size > _box.y) _lines.pop_back();
}

void TextLayout::PlaceLines() {
    _glyphs.clear();
    _marks.clear();
    _cells.assign(_characters.size(), {});
    _extent = {0, HeightOf(_lines) * _size};

    // With y up, free room moves the text down: 60 high in a box of 100 starts at -40 for the
    // bottom row and at -20 for the middle. A text higher than the box gets a positive top there
    // and sticks out above.
    float top = -(_box.y - _extent.y) * AlignmentShares(_style.alignment).y;
    for (Line& line : _lines) {
        const bool tooWide = (line.width - Tolerance) * _size > _box.x;
        // The last line left stops short of the text's end only when DropHiddenLines took lines
        // away.
        const bool hidesTheRest = &line == &_lines.back() && line.end < _characters.size();
        line.top = top;
        PlaceLine(line, _style.overflow == TextOverflow::Ellipsis && (tooWide || hidesTheRest));
        top -= (line.scale * LineHeight + _lineSpacing) * _size;
    }
}

void TextLayout::PlaceLine(Line& line, bool withEllipsis) {
    const std::span characters = std::span(_characters).subspan(line.begin, line.end - line.begin);
    // A copy, so that trimming and the ellipsis leave the text's own characters and their indices
    // alone.
    _shownLine.assign(characters.begin(), characters.end());
    if (withEllipsis) {
        CutForEllipsis(line);
    } else if (line.end < _characters.size()) {
        while (!_shownLine.empty() && IsGap(_shownLine.back().code)) _shownLine.pop_back();
    }
    // Measure shaped whole paragraphs, but the visual order of mixed directions depends on where
    // the line ends.
    ShapeLine(_shownLine, _shaped);

    float width = _shaped.empty() ? 0 : -SpacingAfter(_shownLine[_shaped.back().character]);
    for (const ShapedGlyph& glyph : _shaped) width += glyph.advance + SpacingAfter(_shownLine[glyph.character]);
    _extent.x = std::max(_extent.x, width * _size);
    line.left = (_box.x - width * _size) * AlignmentShares(_style.alignment).x;

    const float height = line.scale * LineHeight * _size;
    // Centres the capitals in the line: with a height of 50 and capitals of 28 the baseline lies
    // 39 below the top, leaving 11 above and 11 below them.
    const float baseline = line.top - (height + _style.MainFont().CapHeight() * line.scale * _size) / 2;
    const std::span cells = std::span(_cells).subspan(line.begin, characters.size());
    // Characters that get no glyph, such as trimmed blanks and the line break, keep this cell
    // without width at the line's right end.
    std::ranges::fill(cells, Cell{line.left + width * _size, 0});
    float pen = line.left;
    for (const ShapedGlyph& glyph : _shaped) {
        const StyledCharacter& character = _shownLine[glyph.character];
        const CharacterLook& look = character.look;
        const float advance = (glyph.advance + SpacingAfter(character)) * _size;
        // A blank draws nothing but still carries its mark and moves the pen.
        if (character.code != U' ') {
            _glyphs.push_back({character.font, glyph.glyph, Vector2{pen, baseline} + glyph.offset * _size,
                               _size * look.scale, HasFlag(look.style, FontStyle::Italic), look.color});
        }
        if (look.mark) AddMark({pen, line.top - height, advance, height}, *look.mark);
        // The ellipsis can have an index just past the line's own characters, hence the bound. The
        // width test lets the first glyph with a width hold the cell when a character has several.
        if (glyph.character < cells.size() && cells[glyph.character].width == 0)
            cells[glyph.character] = {pen, advance};
        pen += advance;
    }
}

void TextLayout::CutForEllipsis(const Line& line) {
    constexpr char32_t Ellipsis = U'…';
    Font* provider = _style.MainFont().Provider(Ellipsis);
    Font& font = provider ? *provider : _style.MainFont();

    // In ems, like the advances: a box of 100 at size 20 has 5, an ellipsis of 1 leaves 4, and
    // characters of 1.5 then keep two.
    float room = _box.x / _size - font.Advance(Ellipsis) * line.scale;
    std::size_t kept = 0;
    while (kept < _shownLine.size() && _advances[line.begin + kept] <= room) room -= _advances[line.begin + kept++];
    while (kept > 0 && IsGap(_shownLine[kept - 1].code)) --kept;

    // The ellipsis looks like the character it follows, or plain when nothing was kept.
    const CharacterLook look = kept > 0 ? _shownLine[kept - 1].look : CharacterLook{};
    _shownLine.resize(kept);
    _shownLine.push_back({Ellipsis, &font, look});
}

/// Neighbours join into one plate, since a seam would show between two translucent ones.
void TextLayout::AddMark(Rect area, Color color) {
    if (!_marks.empty()) {
        PlacedMark& last = _marks.back();
        // The edges are compared with a tolerance, as the pen's sums round.
        const bool touches =
            last.area.y == area.y && std::abs(last.area.x + last.area.width - area.x) < Tolerance * _size;
        if (touches && last.color == color) {
            last.area.width += area.width;
            return;
        }
    }
    _marks.push_back({area, color});
}

const TextLayout::Line& TextLayout::LineOf(std::size_t position) const {
    const auto line = std::ranges::upper_bound(_lines, position, {}, &Line::end);
    return line == _lines.end() ? _lines.back() : *line;
}

float TextLayout::CaretX(const Line& line, std::size_t position) const {
    if (line.begin == line.end) return line.left;
    const bool afterLast = position >= line.end;
    const std::size_t index = afterLast ? line.end - 1 : position;
    // Before a character is its left edge, or its right edge in right-to-left text; standing after
    // the last one swaps the two.
    const bool atRightEdge = IsRightToLeft(_characters[index].code) != afterLast;
    return _cells[index].left + (atRightEdge ? _cells[index].width : 0);
}

Rect TextLayout::CaretAt(std::size_t position) const {
    const Line& line = LineOf(position);
    const float height = line.scale * LineHeight * _size;
    return {CaretX(line, position), line.top - height, 0, height};
}

Rect TextLayout::CellOf(std::size_t position) const {
    const Rect caret = CaretAt(position);
    // Unlike CaretAt, this throws for a position at or past the end of the text.
    return {_cells.at(position).left, caret.y, _cells.at(position).width, caret.height};
}

std::size_t TextLayout::PositionAt(Vector2 point) const {
    const auto below = std::ranges::find_if(_lines, [&](const Line& line) { return line.top < point.y; });
    // Tops descend, so the line before the first one below the point holds it. A point above the
    // text takes the first line, one below it the last.
    const Line& line = below == _lines.begin() ? *below : *(below - 1);
    // The position at the end of any other line is the start of the next.
    const std::size_t last = &line == &_lines.back() ? line.end : line.end - 1;
    std::size_t nearest = line.begin;
    for (std::size_t position = line.begin; position <= last; ++position) {
        // Tries each position, as carets in mixed directions don't run in order of x. On a tie the
        // earlier position stays.
        if (std::abs(CaretX(line, position) - point.x) < std::abs(CaretX(line, nearest) - point.x)) nearest = position;
    }
    return nearest;
}

} // namespace tendrio
