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

constexpr float PlateWidth = metric::CardWidth - 2 * metric::CardPadding;

ChallengerRaceLobbyView::Slot AddLobbySlot(RectTransform& lobby, int index) {
    constexpr float Top = 232, Height = 84, Radius = 20;
    const Box box = at::Top(0, Top + (Height + metric::Gap) * static_cast<float>(index), PlateWidth, Height);
    RectTransform& plate = AddPlate(lobby, Format("Racer{0}", index), box.Centered(), theme::Row, Radius).Rt();
    AddRim(plate, index == 0 ? theme::Gold : theme::Rim, Radius);
    return {
        .plate = plate,
        .name = AddText(plate, "Name", at::Fill(106, 0, 60, 0), "", type::Value.Sized(24).Left()),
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
        .name = AddText(plate, "Name", at::Fill(102, 0, 98, 0), "", type::Value.Sized(18).Left()),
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

} // namespace

ChallengerRaceLobbyView& AddRaceLobby(RectTransform& overlay) {
    RectTransform& lobby = AddPanel(overlay, "ChallengerRacePanel");
    const auto line = [](float y, float height) { return at::Top(0, y, PlateWidth, height).Centered(); };

    ChallengerRaceLobbyView::Widgets widgets;
    widgets.scrim = AddScrim(lobby, "Scrim", theme::Scrim.WithAlpha(0.82f));
    AddGlow(lobby, "Glow", at::Top(0, 0, 520, 300), theme::Violet.WithAlpha(0.22f));
    widgets.eyebrow =
        AddText(lobby, "Eyebrow", line(100, 24), Localized("challengermode"), type::Caption.Sized(16).In(theme::Gold));
    widgets.title = AddText(lobby, "Title", line(126, 52), "", type::Title.Sized(36));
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
    widgets.title = AddText(panel, "Title", at::Row(124, 50).Centered(), "", type::Title.Sized(36));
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
    // The same pause button as in any other run.
    AddIconButton(panel, "PauseButton", at::TopRight(16, 28, 44, 44), "Pause", Color::Rgb(0x05081a, 0.62f));
    auto& hud = panel.Add<game::ChallengerRaceHudView>();
    hud.SetFont(game::UiKit::FontFor(game::FontWeight::ExtraBold));
    hud.EditorBuild();
    for (Label* label : panel.Owner().GetComponentsInChildren<Label>(Search::IncludeInactive))
        label->SetGlow(theme::Scrim);
    return hud;
}

} // namespace tendrio::scenes
