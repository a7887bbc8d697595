/*
 * Builds the three versus screens: the lobby and the result on the shared card, and the HUD over
 * the run. Each builder creates its labels, buttons and groups, collects them in the view's
 * Widgets and adds the view component last, so the view works from references and need not search
 * by name. Parts that take turns on the screen are built in the same place, and the view holds
 * each of them. In the lobby the helpers fill one Widgets value between them, and it has to be
 * complete before it is moved into the view.
 */
#include "platform/ui/ScreenRole.h"
#include "scenes/screens/competition/CompetitionScreens.h"
#include "scenes/screens/competition/DuelPictures.h"

namespace tendrio::scenes {
namespace {

using game::VersusHudView;
using game::VersusLobbyView;
using game::VersusResultView;

// The bottom row of both cards: the lobby's code field with its join button, the ready button, and
// the result's two buttons. Column takes the first column, the number of columns and the span, so
// (0, 5, 3) and (3, 5, 2) split the row three to two with no overlap.
const Box LastRow = at::BottomRow(metric::CardPadding, metric::ButtonHeight);

// The seats are 104 wide and centred at -104 and 104, so they reach from -156 to -52 and from 52
// to 156. That leaves 104 between them for the "Vs" label, which is 96 wide.
void AddFaceOff(RectTransform& lobby, VersusLobbyView::Widgets& widgets) {
    const Box rivalSeat = at::Top(104, 88, 104, 104);
    AddDuelist(lobby, "Player", at::Top(-104, 88, 104, 104), Side::Player);
    AddText(lobby, "Vs", at::Top(0, 116, 96, 56), Localized("versusshort"),
            type::Title.Sized(42).In(theme::Pink).Glowing());

    // The seat holds both the empty mark and the rival, one over the other. The view gets the two
    // objects separately, so that it can swap them when somebody comes or goes.
    RectTransform& seat = AddRect(lobby, "Seat", rivalSeat);
    RectTransform& empty =
        AddPicture(seat, "Empty", at::Center(0, 10, 84, 84), theme::Art("Surfaces/Round"), theme::Well).Rt();
    AddText(empty, "Mark", at::Fill(), "?", type::Heading.Sized(44).In(theme::Pink.WithAlpha(0.7f)));
    widgets.emptySeat = empty.Owner();
    widgets.rival = AddDuelist(seat, "Rival", at::Fill(), Side::Rival).Owner();
}

void AddModeTabs(RectTransform& lobby, VersusLobbyView::Widgets& widgets) {
    const auto tabs = AddTabs(lobby, "Modes", at::Row(216, 54),
                              {{"EndlessTab", Localized("endless")}, {"TimeTab", Localized("timetrial")}});
    for (Button* tab : tabs) CaptionOf(*tab).SetColor(theme::Ink);
    // The buttons come back in the order of the list above, so a change of order there has to be
    // made here as well.
    widgets.endlessTabBtn = tabs[0];
    widgets.timeTabBtn = tabs[1];
    widgets.endlessTab = FaceOf(*tabs[0]);
    widgets.timeTab = FaceOf(*tabs[1]);
}

// Everything for making or joining a room hangs under one object, so the view can show or hide it
// in one step. It shares its stretch of the card with the room wells and its last row with the
// ready button.
void AddJoinGroup(RectTransform& lobby, VersusLobbyView::Widgets& widgets) {
    // As long as the codes that rooms are given, so that a code typed too long is not taken in and then refused.
    constexpr int CodeLength = 4;
    RectTransform& group = AddRect(lobby, "JoinGroup");
    widgets.joinGroup = group.Owner();
    AddText(group, "Pitch", at::Row(296, 56), Localized("versus_pitch"), type::Body);
    widgets.createBtn = AddButton(group, "CreateButton", at::Row(376, metric::ButtonHeight), Tone::Gold,
                                  Localized("versus_create"), "Plus");
    AddDivider(group, 510);
    AddText(group, "JoinCaption", at::Row(528, 22), Localized("versus_or_join"), type::Caption);

    constexpr Type Code = type::Heading.Sized(26).With(&Type::tracking, 0.2f);
    widgets.codeInput = AddTextField(group, "CodeInput", LastRow.Column(0, 5, 3), Localized("versus_code_hint"), Code);
    widgets.codeInput->SetCharacterLimit(CodeLength);
    widgets.joinBtn = AddButton(group, "JoinButton", LastRow.Column(3, 5, 2), Tone::Pink, Localized("versus_join"));
}

// Host and guest get wells in the same box, 288 to 452, of which one at a time is meant to show.
// Only the host's has a code to fill in; the guest's words are fixed.
void AddRoom(RectTransform& lobby, VersusLobbyView::Widgets& widgets) {
    const Box box = at::Row(288, 164);
    RectTransform& host = AddWell(lobby, "HostGroup", box).Rt();
    widgets.hostGroup = host.Owner();
    AddText(host, "Caption", at::Row(16, 22), Localized("versus_room_code"), type::Caption);
    widgets.codeLabel =
        AddText(host, "Code", at::Row(38, 84), "", type::Score.In(theme::Gold).With(&Type::tracking, 0.18f));
    AddText(host, "Note", at::BottomRow(16, 24), Localized("versus_share_code"), type::Note);

    RectTransform& guest = AddWell(lobby, "GuestGroup", box).Rt();
    widgets.guestGroup = guest.Owner();
    AddIcon(guest, "Icon", at::Top(0, 28, 64, 64), "Swords", theme::Pink);
    AddText(guest, "Label", at::BottomRow(28, 32), Localized("versus_in_room"), type::Heading);
}

// Refers to labels that belong to the scene, and only carries them from the tile's builder to the
// view's Widgets.
struct ScoreTile {
    Label& name;
    Label& score;
};

// From the top of a tile 184 high, the hero takes 16 to 88, the name 94 to 120 and the score 120
// to 172, which leaves 12 below. `player` is the name's first text: fixed words for the player,
// empty for the rival, whose label goes to the view to be filled in.
ScoreTile AddScoreTile(RectTransform& card, std::string name, const Box& box, Side side, const Words& player) {
    RectTransform& tile = AddTile(card, std::move(name), box, ToneOf(side)).Rt();
    AddDuelist(tile, "Duelist", at::Top(0, 16, 72, 72), side);
    return {AddText(tile, "Name", at::Row(94, 26, 10), player,
                    type::Heading.Sized(17).With(&Type::tracking, 0.f).HoldsAnyName()),
            AddText(tile, "Score", at::Row(120, 52, 12), "", type::Score.Sized(40))};
}

// The plate comes back already hidden, and callers put their labels into it afterwards. The HUD
// relies on this to start with nothing showing.
RectTransform& AddGlassPlate(RectTransform& hud, std::string name, const Box& box, Color rim) {
    RectTransform& plate = AddPlate(hud, std::move(name), box, theme::Glass).Rt();
    AddRim(plate, rim);
    plate.SetActive(false);
    return plate;
}

} // namespace

VersusLobbyView& AddVersusLobby(RectTransform& card) {
    RectTransform& lobby = AddPanel(card, "VersusLobbyPanel");
    VersusLobbyView::Widgets widgets;
    AddTitle(lobby, Localized("versus_title"));
    widgets.backBtn = AddBackButton(lobby);
    AddFaceOff(lobby, widgets);
    AddModeTabs(lobby, widgets);
    AddJoinGroup(lobby, widgets);
    AddRoom(lobby, widgets);
    widgets.status = AddText(lobby, "Status", at::Row(496, 56), "", type::Body);
    widgets.readyBtn = AddStatusButton(lobby, "ReadyButton", LastRow, 22);
    // This is the ready button's own caption and not a second label, so the button has to be made
    // first.
    widgets.readyLabel = CaptionOf(*widgets.readyBtn);
    // The spinner ends at 496 (464 + 32), just where the status line begins.
    widgets.spinner = AddSpinner(lobby, "Spinner", at::Top(0, 464, 32, 32)).Owner();
    widgets.error = AddText(lobby, "Error", at::Row(452, 48), "", type::Body.Sized(17).In(theme::Danger));

    auto& view = lobby.Add<VersusLobbyView>(std::move(widgets));
    // The mode is set before Populate runs, so the lobby is first filled in for endless play.
    view.SetMode(game::GameMode::Endless, true);
    view.Populate();
    return view;
}

VersusResultView& AddVersusResult(RectTransform& card) {
    RectTransform& panel = AddPanel(card, "VersusResultPanel");
    const OutcomeArt art = AddOutcomeArt(panel, at::Top(0, 24, 124, 124));
    const Box tiles = at::Row(264, 184);
    const ScoreTile you = AddScoreTile(panel, "You", tiles.Column(0, 2), Side::Player, Localized("you"));
    const ScoreTile them = AddScoreTile(panel, "Them", tiles.Column(1, 2), Side::Rival, "");

    // The members of a braced list are evaluated in order, so the children are created in the
    // order written here, and all of them exist before Add runs. Reordering the members would
    // reorder the siblings.
    return panel.Add<VersusResultView>(VersusResultView::Widgets{
        .wonArt = art.won.Owner(),
        .lostArt = art.lost.Owner(),
        .title = AddText(panel, "Title", at::Row(152, 60), "", type::Title.Sized(44)),
        .subtitle = AddText(panel, "Subtitle", at::Row(210, 32), "", type::Body),
        .youScore = you.score,
        .themScore = them.score,
        .themName = them.name,
        .rematchStatus = AddText(panel, "RematchStatus", at::Row(474, 64), "", type::Body.In(theme::Dim)),
        .againBtn =
            AddButton(panel, "AgainButton", LastRow.Column(2, 5, 3), Tone::Gold, Localized("versus_again"), "Retry"),
        .leaveBtn = AddButton(panel, "LeaveButton", LastRow.Column(0, 5, 2), Tone::Indigo, Localized("versus_leave")),
    });
}

// The root stays active while the ghost's label, the readout and the banner each start hidden. The
// view turns these on one by one, so the root itself need not be switched.
VersusHudView& AddVersusHud(RectTransform& parent) {
    // Between the run HUD's star meter and its zone toast.
    constexpr float Top = 174;
    constexpr float TagHeight = 20;
    RectTransform& hud = AddRect(parent, "VersusHud");
    ScreenRoleTag::Set(hud.Owner(), ScreenRole::HudGroup);
    VersusHudView::Widgets widgets;

    RectTransform& worldView = AddRect(hud, "WorldView", at::Top(0, 0, 390, game::UiKit::RefHeight));
    // The name stands on a plate of its own, so that it reads over whatever the ghost passes.
    Image& plate =
        AddPlate(worldView, "GhostLabel", at::TopLeft(0, 0, 180, TagHeight).Centered(), theme::Well, TagHeight / 2);
    // The two role tags differ: the root counts as part of the HUD, but this plate as a label in
    // the world.
    ScreenRoleTag::Set(plate.Owner(), ScreenRole::WorldLabel);
    Label& ghost = AddText(plate.Rt(), "Name", at::Fill(), "", type::Heading.Sized(12));
    // What is switched off is the plate, and the name goes with it as its child.
    plate.Owner().SetActive(false);
    widgets.ghostLabel = plate.Rt();
    widgets.ghostLabelText = ghost;

    RectTransform& readout = AddGlassPlate(hud, "Readout", at::Top(0, Top, 216, 52), theme::Pink.WithAlpha(0.5f));
    widgets.versusHud = readout.Owner();
    widgets.oppName = AddText(readout, "Name", at::Row(6, 17, 12), "", type::Heading.Sized(11.5f).In(theme::Pink));
    RectTransform& scores = AddLineUp(readout, "Scores", at::BottomRow(5, 26, 10), 10);
    widgets.oppScore = AddText(scores, "Score", at::Center(0, 0, 90, 26), "", type::Value);
    widgets.delta = AddText(scores, "Delta", at::Center(0, 0, 120, 26), "", type::Heading.Sized(13));

    // Has the readout's top and height but is 24 wider, so it covers the readout with 12 to spare
    // on each side. It is added later and so lies over it.
    RectTransform& banner = AddGlassPlate(hud, "ChaseBanner", at::Top(0, Top, 240, 52), theme::Pink);
    widgets.chaseBanner = banner.Owner();
    RectTransform& line = AddLineUp(banner, "Line", at::Fill(14, 0, 14, 0), 14);
    widgets.chaseText = AddText(line, "Text", at::Center(0, 0, 212, 44), "", type::Heading.Sized(15).Wrapped());
    widgets.chaseClock = AddText(line, "Clock", at::Center(0, 0, 64, 44), "", type::Score.Sized(26));
    return hud.Add<VersusHudView>(std::move(widgets));
}

} // namespace tendrio::scenes
