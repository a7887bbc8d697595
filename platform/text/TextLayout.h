#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/base/Vector.h"
#include "platform/text/Shaper.h"

namespace tendrio {

struct PlacedGlyph {
    Font* font;
    GlyphId glyph;
    /// The pen's place on the baseline.
    Vector2 origin;
    float size;
    bool italic;
    std::optional<Color> color;
};

struct PlacedMark {
    Rect area;
    Color color;
};

/// Sets a text in a box: breaks it into lines, sizes it to fit, cuts it with an ellipsis and places its glyphs.
/// Places are measured from the box's top-left corner with y up, so the text lies at negative y. Positions in the
/// text count characters, without the tags. A layout that is used again keeps its memory.
class TextLayout {
public:
    /// The distance between baselines, in ems.
    static constexpr float LineHeight = 1.25f;

    void Arrange(std::string_view text, const TextStyle& style, Vector2 box);

    std::span<const PlacedGlyph> Glyphs() const { return _glyphs; }
    std::span<const PlacedMark> Marks() const { return _marks; }
    /// The size that the text was set in, which auto-sizing may have chosen.
    float FontSize() const { return _size; }
    /// The width and height of the lines as set.
    Vector2 Extent() const { return _extent; }
    std::size_t LineCount() const { return _lines.size(); }
    /// The whole text does not fit the box: it sticks out, or was cut.
    bool Overflows() const { return _overflows; }
    /// Some character is in neither the font nor its fallbacks.
    bool LacksGlyph() const { return _lacksGlyph; }

    /// The caret before the character at `position` (after the last one for any later position): a line-high
    /// rectangle without width.
    Rect CaretAt(std::size_t position) const;
    /// The caret position nearest to the point.
    std::size_t PositionAt(Vector2 point) const;
    /// The room of one character, as high as its line.
    Rect CellOf(std::size_t position) const;

private:
    struct Line {
        std::size_t begin;
        /// One past the last character, the blanks and the line break that end the line included.
        std::size_t end;
        /// In ems, without trailing blanks.
        float width;
        float scale;
        /// Where the line was placed.
        float left = 0;
        float top = 0;
    };
    struct Cell {
        float left = 0;
        float width = 0;
    };

    void Measure();
    float ChooseSize();
    bool BreakAndFit(float size);
    void BreakLines(float maxWidth);
    Line NextLine(std::size_t begin, float maxWidth) const;
    float HeightOf(std::span<const Line> lines) const;
    void DropHiddenLines();
    void PlaceLines();
    void PlaceLine(Line& line, bool withEllipsis);
    void CutForEllipsis(const Line& line);
    void AddMark(Rect area, Color color);
    float SpacingAfter(const StyledCharacter& character) const;
    const Line& LineOf(std::size_t position) const;
    float CaretX(const Line& line, std::size_t position) const;

    TextStyle _style;
    Vector2 _box;
    float _size = 0;
    /// In ems.
    float _characterSpacing = 0;
    float _lineSpacing = 0;

    std::vector<StyledCharacter> _characters;
    std::vector<float> _advances;
    std::vector<Line> _lines;
    std::vector<StyledCharacter> _shownLine;
    std::vector<ShapedGlyph> _shaped;

    std::vector<PlacedGlyph> _glyphs;
    std::vector<PlacedMark> _marks;
    std::vector<Cell> _cells;
    Vector2 _extent;
    bool _overflows = false;
    bool _lacksGlyph = false;
    bool _brokeAWord = false;
};

} // namespace tendrio
