/*
 * Builds the widgets of one leaderboard row: rank, flag, score, name and the optional edit and
 * challenge buttons. BuildRow makes the row's element and decides which buttons it gets, and
 * RowBuilder fills it. The score is placed before the name, because the name gets the room that is
 * left. A cursor then carries the right edge from the name to the buttons. The layout is done in
 * design units, and ScaleTree converts the finished tree at the end.
 */
#include "game/ui/competition/boards/BoardRow.h"

#include <algorithm>

#include "game/ui/kit/CountryFlags.h"
#include "game/ui/kit/Loc.h"
#include "game/ui/kit/UiKit.h"
#include "platform/base/Strings.h"
#include "platform/ui/Image.h"

namespace tendrio::game {
namespace {

// In design units. Columns count from the edges of an ordinary row; the own row reaches `RowInsetX` further out.
constexpr float RowInsetX = 4;
// Centred at 24 and 48 wide, the rank column spans 0 to 48. The name starts at 64, or at 64 + 23 +
// 6 = 93 after a flag.
constexpr float RankCentreX = 24, RankColumnW = 48;
constexpr float NameX = 64;
constexpr Vector2 FlagSize{23, 16};
constexpr float FlagGap = 6;
constexpr float ScoreInset = 16, ScoreColumnW = 110;
constexpr float RowFontSize = 15, SelfRowFontSize = 18, SmallestFontSize = 6;
constexpr float ButtonGap = 8;
constexpr Vector2 EditIconSize{26, 26};
constexpr Vector2 ChallengePillSize{34, 19};
constexpr float ChallengePillFontSize = 11;

/// Lays out one row from left to right, in design units.
class RowBuilder {
public:
    RowBuilder(RectTransform& row, float width, const LeaderboardEntry& entry, const BoardStyle& style)
        : _row(row), _entry(entry), _style(style), _width(width), _dx(entry.isSelf ? RowInsetX : 0) {}

    BoardRow Build(bool editable, bool challengeable) {
        AddRank();
        const float nameX = _dx + NameX + AddFlag();
        const float scoreStart = AddScore();
        // The pills of all rows stand in one column, left of the widest score, and the edit icon trails the name.
        const float pillX = ScoreColumnLeft() - ButtonGap - ChallengePillSize.x;
        // With a pill, its column bounds the name; without one the digits do, so a short score
        // leaves the name more room.
        const float nameRight = challengeable ? pillX - ButtonGap : scoreStart - ButtonGap;
        _cursor = AddName(nameX, nameRight - (editable ? ButtonGap + EditIconSize.x : 0));
        Button* edit = editable ? &AddEditButton() : nullptr;
        // AddButtonFace adds ButtonGap to the cursor, so this puts the pill exactly at pillX. The
        // edit button has to be added before, while the cursor is still at the end of the name.
        if (challengeable) _cursor = pillX - ButtonGap;
        return {_row, edit, challengeable ? &AddChallengeButton() : nullptr};
    }

private:
    Label& AddCell(std::string name, std::string_view text, TextAlignment alignment,
                   FontWeight weight = FontWeight::DisplayBold) {
        const float size = _entry.isSelf ? SelfRowFontSize : RowFontSize;
        Label& cell = UiKit::Label(_row, std::move(name), text, size, _entry.isSelf ? _style.selfInk : _style.rowInk,
                                   FontStyle::Normal, alignment, weight);
        cell.SetWordWrap(false);
        return cell;
    }

    Label& AddFigure(std::string name, std::string_view text, TextAlignment alignment) {
        Label& cell = AddCell(std::move(name), text, alignment);
        // Figures shrink to fit, since a number that is cut would read as a different one.
        cell.SetAutoSize(SmallestFontSize, _entry.isSelf ? SelfRowFontSize : RowFontSize);
        return cell;
    }

    static void PlaceCell(const Label& cell, float left, float width) {
        // The anchors span the row from bottom to top, so with a height of 0 the cell is exactly
        // as tall as the row.
        cell.Rt().Place(anchor::Left, {left, 0}, {width, 0}).SetAnchors(anchor::BottomLeft, anchor::TopLeft);
    }

    void AddRank() {
        const Label& rank = AddFigure("Rank", Format("#{0}", _entry.rank), TextAlignment::Center);
        PlaceCell(rank, _dx + RankCentreX - RankColumnW / 2, RankColumnW);
    }

    /// Gives the room that it takes from the name column.
    float AddFlag() {
        auto sprite = CountryFlags::Get(_entry.countryCode);
        if (!sprite) return 0;
        RectTransform& rect = _row.AddChild("CountryFlag").Place(anchor::Left, {_dx + NameX, 0}, FlagSize);
        Image& flag = rect.Add<Image>(std::move(sprite));
        flag.SetPreserveAspect(true);
        flag.SetRaycastTarget(false);
        return FlagSize.x + FlagGap;
    }

    // Lands in the same place for both kinds of row. In a parent 400 wide an ordinary row is 392
    // wide and starts at 4, so 392 - 16 - 110 = 266 is 270 in the parent. The own row is 400 wide
    // with a shift of 4, and 400 - 4 - 16 - 110 = 270.
    float ScoreColumnLeft() const { return _width - _dx - ScoreInset - ScoreColumnW; }

    /// Gives where its digits begin.
    float AddScore() {
        const Label& score = AddFigure("Score", FormatValue(_entry.value, "n0"), TextAlignment::Right);
        PlaceCell(score, ScoreColumnLeft(), ScoreColumnW);
        return ScoreColumnLeft() + ScoreColumnW - std::min(score.PreferredWidth(), ScoreColumnW);
    }

    /// Gives where its letters end. A name is text, so it is set at the row's one size and cut rather than shrunk.
    float AddName(float left, float right) {
        Label& name = AddCell("Name", _entry.displayName, TextAlignment::Left, FontWeight::Bold);
        name.SetOverflow(TextOverflow::Ellipsis);
        // Held at 0, because in a narrow row the right bound can fall left of the name's start.
        const float width = std::max(right - left, 0.f);
        PlaceCell(name, left, width);
        // Follows PlaceCell, because SayWhose tests the text against the cell's width.
        if (_entry.isSelf) SayWhose(name);
        return left + std::min(name.PreferredWidth(), width);
    }

    /// Ends the own name with "(YOU)", cutting the name as far as that needs.
    void SayWhose(Label& name) const {
        constexpr std::string_view Mark = "  (YOU)", Cut = "…";
        const std::string& whole = _entry.displayName;
        name.SetText(whole + std::string(Mark));
        if (!name.Overflows()) return;
        // The longest beginning of the name that fits with the mark, found by halving.
        std::size_t fits = 0, tooLong = CharacterCount(whole);
        // fits is a length that fits, or the untried 0, and tooLong is one that does not. If 7 of
        // 12 characters fit, the tries are 6, 9, 7 and 8, and the loop ends with 7 and 8.
        while (tooLong - fits > 1) {
            const std::size_t tried = (fits + tooLong) / 2;
            name.SetText(std::string(Substring(whole, 0, tried)) + std::string(Cut) + std::string(Mark));
            (name.Overflows() ? tooLong : fits) = tried;
        }
        // Set once more, because the last try may have been too long. Trim removes a space before
        // the ellipsis and can only shorten the text.
        name.SetText(std::string(Trim(Substring(whole, 0, fits))) + std::string(Cut) + std::string(Mark));
    }

    Image& AddButtonFace(std::string name, Vector2 size) {
        RectTransform& rect = _row.AddChild(std::move(name)).Place(anchor::Left, {_cursor + ButtonGap, 0}, size);
        _cursor += ButtonGap + size.x;
        Image& face = rect.Add<Image>();
        // Half the gap on each side lets the touch areas of neighbouring buttons meet without
        // overlapping: an edit icon that ends at 216 and a pill that starts at 224 share the edge
        // at 220. Vertically the area fills the row.
        face.SetRaycastMargin(Vector2{ButtonGap, _row.SizeDelta().y - size.y} / 2 * UiKit::K);
        return face;
    }

    Button& AddEditButton() {
        Image& icon = AddButtonFace("EditName", EditIconSize);
        icon.SetSprite(_style.editIconSprite);
        icon.SetPreserveAspect(true);
        return icon.Rt().Add<Button>();
    }

    Button& AddChallengeButton() {
        Image& pill = AddButtonFace("Challenge", ChallengePillSize);
        theme::ShapeAsPlate(pill, ChallengePillSize.y / 2);
        pill.SetColor(_style.challengeFill);
        Label& caption =
            UiKit::Label(pill.Rt(), "Label", Loc::GetOr("versusshort", "VS"), ChallengePillFontSize,
                         _style.challengeInk, FontStyle::Normal, TextAlignment::Center, FontWeight::DisplayBold);
        caption.Rt().Stretch();
        Button& button = pill.Rt().Add<Button>();
        button.SetColors({.disabled = button.Colors().pressed});
        return button;
    }

    RectTransform& _row;
    const LeaderboardEntry& _entry;
    const BoardStyle& _style;
    float _width;
    float _dx;
    /// The right edge of the name, and then of each button after it.
    float _cursor = 0;
};

} // namespace

BoardRow BuildRow(std::string name, RectTransform& parent, const LeaderboardEntry& entry, const BoardStyle& style,
                  ChallengeOffer offer) {
    // An ordinary row is 8 narrower than its parent, 4 on each side. The anchors below stretch
    // with the parent, so the width is given as the difference, -8, and for the own row as 0.
    const float insets = entry.isSelf ? 0 : 2 * RowInsetX;
    const float height = entry.isSelf ? BoardRow::SelfRowDrawnH : BoardRow::RowDrawnH;
    RectTransform& rect = parent.AddChild(std::move(name)).Place(anchor::Top, {}, {-insets, height});
    rect.SetAnchors(anchor::TopLeft, anchor::TopRight);
    rect.Add<Image>(entry.isSelf ? style.rowSpriteSelf : style.rowSprite);

    const bool editable = entry.isSelf && entry.canEditProfile;
    const bool challengeable =
        offer.enabled && !entry.id.empty() && entry.hasGhost && (!entry.isSelf || offer.includesSelf);
    const BoardRow row =
        RowBuilder(rect, parent.Width() / UiKit::K - insets, entry, style).Build(editable, challengeable);
    // Comes last, so that it reaches the widgets that Build has added. The parent's width is
    // already scaled, which is why it was divided by K for the layout.
    UiKit::ScaleTree(rect);
    return row;
}

} // namespace tendrio::game
