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

constexpr float PlateWidth = metric::CardWidth - 2 * metric::CardPadding;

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

/// Moves a block of the HUD off the screen's edge, level with the other, and gives it a rim.
void Frame(RectTransform& block, float x) {
    constexpr float Top = 130, Radius = 10;
    block.SetAnchoredPosition(Vector2{x, -Top} * game::UiKit::K);
    theme::ShapeAsPlate(*block.GetComponent<Image>(), Radius);
    AddRim(block, theme::Rim.Faded(0.5f), Radius);
}

/// Gives what the HUD built for itself the finish of the other screens.
void DressHud(const GameObject& hud) {
    constexpr float Margin = 10, Roundest = 8;
    for (Label* label : hud.GetComponentsInChildren<Label>(Search::IncludeInactive)) label->SetGlow(theme::Scrim);
    for (Image* image : hud.GetComponentsInChildren<Image>(Search::IncludeInactive)) {
        if (image->GetSprite() != game::UiKit::HudSprite()) continue;
        const Vector2 size = image->Rt().Size() / game::UiKit::K;
        theme::ShapeAsPlate(*image, std::min({size.x / 2, size.y / 2, Roundest}));
    }
    hud.Find("FinishLine")->GetComponent<Image>()->SetSprite(nullptr);

    RectTransform& position = RectTransform::Of(*hud.Find("YourPosition"));
    position.Add<Image>(theme::Glass).SetRaycastTarget(false);
    position.SetSizeDelta(Vector2{148, 132} * game::UiKit::K);
    RectTransform::Of(*hud.Find("YourPosition/Heading")).SetAnchoredPosition({0, -7 * game::UiKit::K});
    Frame(position, Margin);
    Frame(RectTransform::Of(*hud.Find("Standings")), -Margin);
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
