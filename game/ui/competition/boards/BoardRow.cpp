#include "game/ui/competition/boards/BoardRow.h"

#include <algorithm>

#include "game/ui/kit/CountryFlags.h"
#include "game/ui/kit/Loc.h"
#include "game/ui/kit/UiKit.h"
#include "platform/ui/Image.h"

namespace tendrio::game {
namespace {

// In design units. Columns count from the edges of an ordinary row; the own row reaches `RowInsetX` further out.
constexpr float RowInsetX = 4;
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
        const float reserve =
            (editable ? ButtonGap + EditIconSize.x : 0) + (challengeable ? ButtonGap + ChallengePillSize.x : 0);
        _cursor = AddName(nameX, scoreStart - ButtonGap - reserve);
        return {_row, editable ? &AddEditButton() : nullptr, challengeable ? &AddChallengeButton() : nullptr};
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
        cell.SetAutoSize(SmallestFontSize, _entry.isSelf ? SelfRowFontSize : RowFontSize);
        return cell;
    }

    static void PlaceCell(const Label& cell, float left, float width) {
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

    /// Gives where its digits begin.
    float AddScore() {
        const Label& score = AddFigure("Score", FormatValue(_entry.value, "n0"), TextAlignment::Right);
        const float right = _width - _dx - ScoreInset;
        PlaceCell(score, right - ScoreColumnW, ScoreColumnW);
        return right - std::min(score.PreferredWidth(), ScoreColumnW);
    }

    /// Gives where its letters end. A name is text, so it is set at the row's one size and cut rather than shrunk.
    float AddName(float left, float right) {
        const std::string text = _entry.displayName + (_entry.isSelf ? "  (YOU)" : "");
        Label& name = AddCell("Name", text, TextAlignment::Left, FontWeight::Bold);
        name.SetOverflow(TextOverflow::Ellipsis);
        const float width = std::max(right - left, 0.f);
        PlaceCell(name, left, width);
        // Its gold marks the own row well enough where the whole name leaves no room to say so.
        if (name.Overflows()) name.SetText(_entry.displayName);
        return left + std::min(name.PreferredWidth(), width);
    }

    Image& AddButtonFace(std::string name, Vector2 size) {
        RectTransform& rect = _row.AddChild(std::move(name)).Place(anchor::Left, {_cursor + ButtonGap, 0}, size);
        _cursor += ButtonGap + size.x;
        Image& face = rect.Add<Image>();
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
    UiKit::ScaleTree(rect);
    return row;
}

} // namespace tendrio::game
