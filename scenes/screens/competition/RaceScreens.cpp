#include <algorithm>

#include "game/ui/competition/race/ChallengerRaceHudView.h"
#include "game/ui/competition/race/ChallengerRaceLobbyView.h"
#include "game/ui/competition/race/ChallengerRaceResultView.h"
#include "platform/base/Format.h"
#include "scenes/screens/competition/CompetitionScreens.h"
#include "scenes/screens/competition/DuelPictures.h"

namespace tendrio::scenes {
namespace {

using game::ChallengerRaceLobbyView;
using game::ChallengerRaceResultView;
using game::UiKit::K;

constexpr float PlateWidth = metric::CardWidth - 2 * metric::CardPadding;
constexpr float ViewWidth = 390;
/// The standings hang this far from the view's right edge, and are this wide.
constexpr float BoardMargin = 8, BoardWidth = 164;

ChallengerRaceLobbyView::Slot AddLobbySlot(RectTransform& lobby, int index) {
    constexpr float Top = 232, Height = 84, Radius = 20;
    const Box box = at::Top(0, Top + (Height + metric::Gap) * static_cast<float>(index), PlateWidth, Height);
    RectTransform& plate = AddPlate(lobby, Format("Racer{0}", index), box.Centered(), theme::Row, Radius).Rt();
    AddRim(plate, index == 0 ? theme::Gold : theme::Rim, Radius);
    return {
        .plate = plate,
        .name = AddText(plate, "Name", at::Fill(106, 0, 60, 0), "", type::Value.Sized(24).Left().HoldsAnyName()),
        .accent = AddPlate(plate, "Accent", at::Left(14, 0, 6, 48), theme::Dim, 3),
        .number = AddText(plate, "Slot", at::Right(16, 0, 40, 32), Format("P{0}", index + 1), type::Heading.Sized(18)),
        .portrait = AddPicture(plate, "Portrait", at::Left(30, 0, 64, 64), nullptr),
    };
}

ChallengerRaceResultView::Row AddResultRow(RectTransform& card, int index) {
    constexpr float Top = 216, Height = 62, Radius = 16;
    const Box box = at::Top(0, Top + (Height + 8) * static_cast<float>(index), PlateWidth, Height);
    RectTransform& plate = AddPlate(card, Format("Place{0}", index), box.Centered(), theme::Well, Radius).Rt();
    Image& highlight = AddPlate(plate, "Highlight", at::Fill(), theme::Gold.WithAlpha(0.13f), Radius);
    AddRim(highlight.Rt(), theme::Gold, Radius);
    const Color placeColor = index == 0 ? theme::Gold : theme::Soft;
    return {
        .plate = plate,
        .place = AddText(plate, "Place", at::Left(20, 0, 26, 36), "", type::Heading.Sized(24).In(placeColor)),
        .name = AddText(plate, "Name", at::Fill(102, 0, 104, 0), "", type::Value.Sized(18).Left().HoldsAnyName()),
        .time = AddText(plate, "Time", at::Right(16, 0, 78, 30), "", type::Value.Right()),
        .accent = AddPlate(plate, "Accent", at::Left(10, 0, 4, 34), theme::Dim, 2),
        .portrait = AddPicture(plate, "Portrait", at::Left(50, 0, 44, 44), nullptr),
        .highlight = highlight,
    };
}

RectTransform& AddLaurels(RectTransform& card) {
    RectTransform& laurels = AddPanel(card, "Laurels", at::Top(0, 20, 100, 100));
    AddRays(laurels, "Rays", at::Center(0, 0, 250, 250), theme::Gold.WithAlpha(0.45f));
    for (const float x : {-96.f, 96.f})
        AddPicture(laurels, "Trophy", at::Center(x, 20, 56, 56), theme::Art("Badges/Trophy"));
    return laurels;
}

/// In design units, from the top centre of `parent`.
void PlaceIn(const GameObject& parent, std::string_view path, float x, float y, float width, float height) {
    RectTransform::Of(*parent.Find(path)).Place(anchor::Top, Vector2{x, -y} * K, Vector2{width, height} * K);
}

void Resize(const GameObject& parent, std::string_view path, float size) {
    constexpr float SmallestShare = 0.7f;
    parent.Find(path)->GetComponent<Label>()->SetAutoSize(size * K * SmallestShare, size * K);
}

/// The player's place and the race order share one slim panel in the top right corner, dense enough that its words
/// read over the shaft; it fades to a trace while the hero passes under it. Lying within the standings' rect, the place
/// is also kept clear of the bots' tags, which never cover the standings.
void DressStandings(const GameObject& hud) {
    constexpr float Margin = BoardMargin, Top = 130, Width = BoardWidth, Radius = 10, Inner = Width - 12;
    constexpr float PlaceHeight = 60, RowTop = PlaceHeight + 18, RowPitch = 22;
    constexpr float Height = RowTop + game::ChallengerRace::RacerCount * RowPitch + 2;
    constexpr float Density = 0.88f;

    RectTransform& board = RectTransform::Of(*hud.Find("Standings"));
    board.SetSizeDelta(Vector2{Width, Height} * K).SetAnchoredPosition(Vector2{-Margin, -Top} * K);
    Image& plate = *board.GetComponent<Image>();
    plate.SetColor(theme::Glass.WithAlpha(Density));
    theme::ShapeAsPlate(plate, Radius);
    AddRim(board, theme::Rim.Faded(0.35f), Radius);
    const GameObject& rows = board.Owner();
    PlaceIn(rows, "Heading", 0, PlaceHeight + 2, Inner, 14);
    Resize(rows, "Heading", 9);
    for (int row = 0; row < game::ChallengerRace::RacerCount; ++row) {
        const float y = RowTop + RowPitch * static_cast<float>(row);
        PlaceIn(rows, Format("RowHighlight{0}", row), 0, y - 2, Width - 6, RowPitch - 1);
        PlaceIn(rows, Format("Place{0}", row), -68, y, 16, 16);
        PlaceIn(rows, Format("Name{0}", row), -10, y, 90, 16);
        PlaceIn(rows, Format("Progress{0}", row), 55, y, 42, 16);
        PlaceIn(rows, Format("RowRail{0}", row), 0, y + 16, Inner - 4, 2);
        for (const char* name : {"Place", "Name"}) Resize(rows, Format("{0}{1}", name, row), 11);
        Resize(rows, Format("Progress{0}", row), 10);
    }

    // Over the board's plate, in its top rows.
    RectTransform& position = RectTransform::Of(*hud.Find("YourPosition"));
    position.SetAnchors(anchor::TopRight, anchor::TopRight).SetPivot(anchor::TopRight);
    position.SetSizeDelta(Vector2{Width, PlaceHeight} * K).SetAnchoredPosition(Vector2{-Margin, -Top} * K);
    position.Owner().SetSiblingIndex(rows.SiblingIndex());
    const GameObject& block = position.Owner();
    PlaceIn(block, "Heading", 0, 6, Inner, 13);
    PlaceIn(block, "Place", 0, 18, Inner, 28);
    PlaceIn(block, "Gap", 0, 45, Inner, 14);
    Resize(block, "Heading", 9);
    Resize(block, "Place", 24);
    Resize(block, "Gap", 10);
    block.Find("Gap")->GetComponent<Label>()->SetWordWrap(false);
}

/// The tags of bots above the view hang below their markers at the top edge, so the track lies lower, with its end
/// captions beside it, all on one plate that the shaft's crystals pass under.
void DressTrack(const GameObject& hud) {
    constexpr float Top = 114, Width = 262, CaptionWidth = 50;
    constexpr float CaptionX = Width / 2 + CaptionWidth / 2 + 6;
    constexpr float PlateWidth = 2 * (CaptionX + CaptionWidth / 2) + 6, PlateHeight = 26;
    PlaceIn(hud, "RaceProgress", 0, Top, Width, 8);
    const GameObject& track = *hud.Find("RaceProgress");
    if (!hud.Find("TrackPlate")) {
        Image& plate = AddPlate(RectTransform::Of(hud), "TrackPlate", at::Top(0, Top - 11, PlateWidth, PlateHeight),
                                theme::Glass.WithAlpha(0.8f), PlateHeight / 2);
        plate.SetRaycastTarget(false);
        plate.Owner().SetSiblingIndex(track.SiblingIndex());
    }
    PlaceIn(track, "Start", -CaptionX, -4, CaptionWidth, 17);
    PlaceIn(track, "Finish", CaptionX, -4, CaptionWidth, 17);
}

/// What the race has to say goes in the top left corner, beside the standings, and not across the shaft where the
/// racers and their tags are. The words leave room for their plates, which keep off the view's edge and the standings.
void DressMessages(const GameObject& hud) {
    constexpr float PlateReach = game::ChallengerRaceHudView::PlatePadding.x;
    constexpr float Left = BoardMargin + PlateReach, Right = ViewWidth - BoardWidth - 2 * BoardMargin - PlateReach;
    constexpr float X = (Left + Right - ViewWidth) / 2, Width = Right - Left, Top = 132;
    // Its plate keeps clear of the pause button.
    PlaceIn(hud, "Distance", 54, 32, 134, 38);
    PlaceIn(hud, "Notice", X, Top, Width, 24);
    PlaceIn(hud, "Message", X, Top + 26, Width, 44);
    Resize(hud, "Notice", 15);
    Resize(hud, "Message", 15);
    // The messages break their own lines; one that is too long for the column gets smaller rather than a line more.
    hud.Find("Message")->GetComponent<Label>()->SetWordWrap(false);
}

/// Gives what the HUD built for itself the finish of the other screens.
void DressHud(const GameObject& hud) {
    constexpr float Roundest = 8;
    for (Label* label : hud.GetComponentsInChildren<Label>(Search::IncludeInactive)) label->SetGlow(theme::Scrim);
    for (Image* image : hud.GetComponentsInChildren<Image>(Search::IncludeInactive)) {
        if (image->GetSprite() != game::UiKit::HudSprite()) continue;
        const Vector2 size = image->Rt().Size() / K;
        theme::ShapeAsPlate(*image, std::min({size.x / 2, size.y / 2, Roundest}));
    }
    hud.Find("FinishLine")->GetComponent<Image>()->SetSprite(nullptr);
    for (const char* plate : {"DistancePlate", "NoticePlate", "MessagePlate"}) {
        if (const GameObject* found = hud.Find(plate)) theme::ShapeAsPlate(*found->GetComponent<Image>(), Roundest);
    }
    DressTrack(hud);
    DressStandings(hud);
    DressMessages(hud);
}

} // namespace

ChallengerRaceLobbyView& AddRaceLobby(RectTransform& overlay) {
    RectTransform& lobby = AddPanel(overlay, "ChallengerRacePanel");
    const auto line = [](float y, float height) { return at::Top(0, y, PlateWidth, height).Centered(); };

    ChallengerRaceLobbyView::Widgets widgets;
    widgets.scrim = AddScrim(lobby, "Scrim", theme::Scrim.WithAlpha(0.82f));
    AddGlow(lobby, "Glow", at::Top(0, 0, 520, 300), theme::Violet.WithAlpha(0.22f));
    widgets.eyebrow =
        AddText(lobby, "Eyebrow", line(100, 24), Localized("challengermode"), type::Caption.Sized(16).In(theme::Gold));
    widgets.title = AddText(lobby, "Title", line(126, 52), "", type::Title.Sized(33));
    widgets.distance = AddText(lobby, "Distance", line(178, 26), "", type::Caption.Sized(16));
    for (int index = 0; index < std::ssize(widgets.slots); ++index) widgets.slots[index] = AddLobbySlot(lobby, index);
    widgets.wins = AddText(lobby, "Wins", line(626, 32), "", type::Heading.Sized(20).In(theme::Gold));
    widgets.findButton = AddStatusButton(lobby, "FindButton", at::Top(0, 680, 300, 76), 24);
    widgets.closeButton = AddIconButton(lobby, "BackButton", at::Top(-(PlateWidth - 48) / 2, 36, 48, 48), "Back");
    return lobby.Add<ChallengerRaceLobbyView>(std::move(widgets));
}

ChallengerRaceResultView& AddRaceResult(RectTransform& card) {
    RectTransform& panel = AddPanel(card, "ChallengerRaceResultPanel");

    ChallengerRaceResultView::Widgets widgets;
    AddGlow(panel, "Glow", at::Top(0, -30, 200, 200), theme::Violet.WithAlpha(0.3f));
    widgets.laurels = AddLaurels(panel);
    widgets.hero = AddPicture(panel, "Hero", at::Top(0, 20, 100, 100), nullptr);
    widgets.title = AddText(panel, "Title", at::Row(124, 50).Centered(), "", type::Title.Sized(34));
    widgets.subtitle =
        AddText(panel, "Subtitle", at::Row(172, 28).Centered(), "", type::Value.Sized(18).In(theme::Dim));
    for (int index = 0; index < std::ssize(widgets.rows); ++index) widgets.rows[index] = AddResultRow(panel, index);
    widgets.continueButton =
        AddButton(panel, "ContinueButton", at::BottomRow(88, metric::ButtonHeight), Tone::Gold, "", "Play");
    widgets.menuButton =
        AddButton(panel, "MenuButton", at::BottomRow(metric::CardPadding, 54), Tone::Indigo, "", "Home");
    return panel.Add<ChallengerRaceResultView>(std::move(widgets));
}

game::ChallengerRaceHudView& AddRaceHud(RectTransform& parent) {
    RectTransform& panel = AddPanel(parent, "ChallengerRaceHud");
    AddPauseButton(panel, at::TopRight(16, 28, 44, 44));
    auto& hud = panel.Add<game::ChallengerRaceHudView>();
    hud.SetFont(game::UiKit::FontFor(game::FontWeight::ExtraBold));
    hud.EditorBuild();
    DressHud(panel.Owner());
    return hud;
}

} // namespace tendrio::scenes
