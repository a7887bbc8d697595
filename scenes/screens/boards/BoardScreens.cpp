/*
 * Builds the leaderboard in two forms, a full panel and a compact board to embed, and the pill
 * that shows the rival during a run. Both forms fill the widgets of the same view type and share
 * the helper that makes tabs and lists. They differ in how the period is chosen: the panel has a
 * switch with two sides, the embedded board a single toggle button. Labels whose text changes
 * start out empty, and status, notice and pill start out hidden.
 */
#include "scenes/screens/boards/BoardScreens.h"

#include "game/core/sim/FenkSim.h"
#include "platform/ui/ScreenRole.h"
#include "scenes/widgets/Widgets.h"

namespace tendrio::scenes {
namespace {

using game::BoardList;
using game::LeaderboardView;

/// Wider than the shared card, to give long names room.
constexpr float FrameWidth = 460;
constexpr float FramePadding = 14;
constexpr float ListInset = 6;

game::BoardStyle RowStyle() {
    return {.rowSprite = theme::Art("Surfaces/BoardRowOther"),
            .rowSpriteSelf = theme::Art("Surfaces/BoardRowOwn"),
            .pinBackdropSprite = nullptr,
            .editIconSprite = theme::Art("Badges/EditName")};
}

// The three marks are children of the label, so hiding the label hides them too. They share one
// box and would cover each other if shown together.
void AddStatus(BoardList& list, std::string_view emptyIcon) {
    constexpr Color MarkInk = theme::Rim.WithAlpha(1);
    // The negative offset lifts the mark above the label: 54 up with a height of 44 leaves a gap
    // of 10 over the text.
    const Box mark = at::Top(0, -54, 44, 44);
    Label& status = AddText(list.Rt(), "Status", at::Center(0, 30, 340, 54), "",
                            type::Body.In(theme::Dim).Aligned(TextAlignment::Top));
    list.widgets.status = status;
    list.widgets.loadingMark = AddSpinner(status.Rt(), "Loading", mark).Owner();
    list.widgets.emptyMark = AddIcon(status.Rt(), "Empty", mark, emptyIcon, MarkInk).Owner();
    list.widgets.failedMark = AddIcon(status.Rt(), "Failed", mark, "Offline", MarkInk).Owner();
    status.SetActive(false);
}

void AddNoticePlate(BoardList& list) {
    RectTransform& plate = AddPlate(list.Rt(), "Notice", at::Center(0, 0, 320, 56), theme::Raised).Rt();
    AddRim(plate, theme::Pink);
    // The list is given the label, but what is switched off below is the plate around it. Showing
    // a notice therefore means switching on the label's parent.
    list.widgets.notice = AddText(plate, "Label", at::Fill(14, 4, 14, 4), "", type::Body.In(theme::Ink).Sized(17));
    plate.SetActive(false);
}

BoardList& AddList(RectTransform& well, std::string name, std::string_view emptyIcon) {
    // The top gets 2 more than the other sides: 8 against 6.
    const Box inside = at::Fill(ListInset, ListInset + 2, ListInset, ListInset);
    BoardList& list = AddScrollList(well, std::move(name), inside).Rt().Add<BoardList>();
    list.style = RowStyle();
    AddStatus(list, emptyIcon);
    AddNoticePlate(list);
    return list;
}

// The box must have a fixed height, because its sizeDelta.y is read as the height, which it would
// not be with anchors that stretch vertically.
Button& AddTabPill(RectTransform& parent, std::string name, const Box& box, std::shared_ptr<Sprite> picture,
                   const Words& words) {
    constexpr float FullSizeHeight = 90;
    const float height = box.sizeDelta.y;
    Image& face = AddTile(parent, std::move(name), box, Tone::Indigo);
    // Fits the tile's art to the pill's height. The multiplier is 1 at a height of 90; at 54 it is
    // about 1.67, and at 38 about 2.37. The text size below follows the height as well, with 17.1
    // and 14.7 for those two.
    face.SetPixelsPerUnitMultiplier(FullSizeHeight / height);
    AddIconText(face.Rt(), "Content", at::Fill(8, 0, 8, 0), std::move(picture), words,
                type::ButtonText.Sized(9 + height * 0.15f));
    return MakeButton(face);
}

void AddTabsAndLists(LeaderboardView& view, RectTransform& parent, const Box& runBox, const Box& starsBox,
                     const Box& wellBox) {
    Button& run = AddTabPill(parent, "RunScore", runBox, theme::Art("Badges/Trophy"), Localized("board_tab_run"));
    Button& stars = AddTabPill(parent, "Stars", starsBox, StarSprite(), Localized("board_tab_stars"));
    // Both lists fill this one well and so lie on top of each other; the view has to show one at a
    // time.
    RectTransform& well = AddPlate(parent, "Well", wellBox, theme::Well).Rt();
    view.widgets.run = {run, FaceOf(run), AddList(well, "List-Score", "Trophy")};
    view.widgets.stars = {stars, FaceOf(stars), AddList(well, "List-Stars", "Star")};
    // Both tabs are built with the indigo face, so neither looks active until the view gives one
    // of them the cyan sprite.
    view.widgets.activeTabSprite = TileFace(Tone::Cyan);
    view.widgets.inactiveTabSprite = TileFace(Tone::Indigo);
}

LeaderboardView::PeriodButton PartsOf(Button& button) {
    return {button, FaceOf(button), CaptionOf(button)};
}

/// The frame lies under the right side, with its pivot between the two.
void AddPeriodSwitch(LeaderboardView& view, RectTransform& card, const Box& box) {
    constexpr float Inset = 4;
    const std::vector<Button*> sides = AddTabs(card, "Period", box, {{"Weekly", ""}, {"Global", ""}});
    for (const Button* side : sides) FaceOf(*side).SetColor(Color::Rgb(0x0c1030));
    // The sides come in the order of the captions above, so swapping those would swap the two
    // periods.
    view.widgets.weekly = PartsOf(*sides[0]);
    view.widgets.global = PartsOf(*sides[1]);

    // Anchored from the middle to the right edge, then made smaller by the inset at the right, top
    // and bottom. In a strip 432 wide and 44 high, the frame is 212 by 36, and its radius of 22 -
    // 4 = 18 is half its height, which keeps the ends round.
    const Box rightHalf{anchor::Bottom, anchor::TopRight, anchor::Left, {}, {-Inset, -2 * Inset}};
    RectTransform& strip = *sides[0]->Rt().ParentRect();
    view.widgets.frame = AddPlate(strip, "Frame", rightHalf, theme::Raised, box.sizeDelta.y / 2 - Inset).Rt();
    // Added last, the frame would cover both captions, so it moves to the back of the strip.
    view.widgets.frame->Owner().SetAsFirstSibling();
}

void AddPeriodToggle(LeaderboardView& view, RectTransform& parent, const Box& box) {
    const float radius = box.sizeDelta.y / 2;
    Image& face = AddPlate(parent, "PeriodToggle", box, theme::Well, radius);
    AddRim(face.Rt(), theme::Rim, radius);
    // The 28 kept free at the right hold the icon, which is 13 wide and 13 from the edge, and
    // leave 2 between it and the text.
    AddText(face.Rt(), "Label", at::Fill(14, 0, 28, 0), "", type::ButtonText.Sized(14));
    AddIcon(face.Rt(), "Icon", at::Right(13, 0, 13, 13), "Next", theme::Dim);
    view.widgets.periodToggle = PartsOf(MakeButton(face));
    view.widgets.periodToggleSprite = face.GetSprite();
}

} // namespace

LeaderboardView& AddLeaderboardPanel(RectTransform& card) {
    auto& view = AddPanel<LeaderboardView>(card, "LeaderboardPanel");
    RectTransform& frame = AddCard(view.Rt(), "Card", at::Center(0, 0, FrameWidth, LeaderboardView::CardHeight)).Rt();
    AddTitle(frame, Localized("board_title"));
    view.widgets.backBtn = AddBackButton(frame);

    // Measured from the frame's top, the tabs run from 84 to 138, the switch from 148 to 192, and
    // the well starts at 202, so that 10 lie between neighbours. A change to one height means
    // moving what is below it.
    const Box tabs = at::Row(84, 54, FramePadding);
    AddPeriodSwitch(view, frame, at::Row(148, 44, FramePadding));
    AddTabsAndLists(view, frame, tabs.Column(0, 2, 1, 8), tabs.Column(1, 2, 1, 8),
                    at::Fill(FramePadding, 202, FramePadding, FramePadding + 2));
    return view;
}

LeaderboardView& AddEmbeddedBoard(RectTransform& parent, const Box& box) {
    constexpr float TabHeight = 38, Gap = 6;
    auto& view = AddPanel<LeaderboardView>(parent, "Board", box);
    // The line is shared out in 16 columns: 6 for the run tab, 5 for the stars tab and 5 for the
    // period toggle. The three spans must go on adding up to 16 without overlap.
    const Box line = at::Row(0, TabHeight, 0);
    AddTabsAndLists(view, view.Rt(), line.Column(0, 16, 6, Gap), line.Column(6, 16, 5, Gap),
                    at::Fill(0, TabHeight + Gap, 0, 0));
    for (const LeaderboardView::Tab* tab : {&view.widgets.run, &view.widgets.stars}) tab->list->wholeRows = true;
    AddPeriodToggle(view, view.Rt(), line.Column(11, 16, 5, Gap));
    // Switched on here, whereas the leaderboard panel is left in the state in which AddPanel makes
    // it.
    view.SetActive(true);
    return view;
}

game::RivalPillView& AddRivalPill(RectTransform& canvas) {
    constexpr float Margin = 18, ScoreWidth = 96, PillHeight = 42;
    // As wide as the simulation's view, so that the plate inside it can be placed by positions in
    // that view.
    const Box worldView = at::Top(0, 0, game::FenkSim::GameViewWidth, game::UiKit::RefHeight);
    auto& view = AddRect(canvas, "RivalPill", worldView).Add<game::RivalPillView>();
    ScreenRoleTag::Set(view.Owner(), ScreenRole::WorldLabel);
    // Over the world's crystals and stars, which the rival line passes.
    RectTransform& plate = AddRect(view.Rt(), "Plate", at::TopLeft(0, 0, 304, 42));
    Image& backing = AddRect(plate, "Backing", at::Fill(1.5f)).Add<Image>(theme::Well);
    backing.SetRaycastTarget(false);
    theme::ShapeAsPlate(backing, PillHeight / 2);
    // Name and kicker stop 18 + 96 = 114 from the right, which leaves them 172 of the plate's 304.
    // The score is 86 wide and starts 18 from the right, so 10 stay free between the texts.
    view.widgets = {
        .rivalPill = plate,
        .backing = backing,
        .rivalKicker = AddText(plate, "Kicker", at::Fill(Margin, 5, Margin + ScoreWidth, 24), "",
                               type::Caption.Sized(9.5f).Left()),
        .rivalName =
            AddText(plate, "Name", at::Fill(Margin, 16, Margin + ScoreWidth, 4), "", type::Heading.Sized(15).Left()),
        .rivalDistance =
            AddText(plate, "Score", at::Right(Margin, 0, ScoreWidth - 10, 30), "", type::Heading.Sized(20).Right()),
    };
    // Hides the plate alone; the object with the view stays active.
    plate.SetActive(false);
    return view;
}

} // namespace tendrio::scenes
