/*
 * Runs the race lobby, HUD and result card, which are looked up in the scene rather than created.
 * SetRaceHud is the one method that performs the lookup, and the lobby and result screens call it
 * first with no race, which also hides the HUD. Until then the other methods find empty handles
 * and do nothing. Leaving a card hides it and raises a race event if that has handlers, or else
 * follows a built-in route.
 */
#include "game/ui/root/areas/RaceScreens.h"

#include "game/ui/competition/race/ChallengerRaceHudView.h"
#include "game/ui/competition/race/ChallengerRaceLobbyView.h"
#include "game/ui/competition/race/ChallengerRaceResultView.h"
#include "game/ui/root/Stage.h"
#include "game/ui/run/HudView.h"

namespace tendrio::game {
namespace {

constexpr char LobbyScreen[] = "challenger_race_lobby";
constexpr char ResultScreen[] = "challenger_race_result";

} // namespace

void RaceScreens::EnsureRacePanels() {
    if (FindLate(_raceLobby, _stage.BesideCard(), "ChallengerRacePanel")) AdoptLobby();
    if (FindLate(_raceResult, _stage.Card(), "ChallengerRaceResultPanel")) AdoptResult();
    // Searched for beside the normal HUD, whose owner must therefore have a parent. Unlike the
    // other two, this panel is not registered with the overlay, so SetRaceHud controls its
    // visibility directly.
    if (FindLate(_raceHud, *_stage.views.hud->Owner().Parent(), "ChallengerRaceHud")) AdoptHud();
}

void RaceScreens::AdoptLobby() {
    _stage.views.overlay->RegisterPanel(_raceLobby->Owner());
    _raceLobby->EditorBuild();
    _stage.Relay(_raceLobby->OnFind, _stage.events.OnRaceFind);
    _raceLobby->OnBack.Subscribe(_stage, [this] { LeaveLobby(); });
}

void RaceScreens::AdoptResult() {
    _stage.views.overlay->RegisterPanel(_raceResult->Owner());
    _raceResult->EditorBuild();
    _raceResult->OnContinue.Subscribe(_stage, [this] { ContinueFromResult(); });
    _raceResult->OnMenu.Subscribe(_stage, [this] { LeaveResult(); });
}

void RaceScreens::AdoptHud() {
    _raceHud->EditorBuild();
    _stage.Relay(_raceHud->OnPause, _stage.events.OnRacePause);
}

void RaceScreens::LeaveLobby() {
    HideRaceLobby();
    // A handler takes over completely. Only without one does the lobby return to the menu itself
    // and report through the general challenger event.
    if (_stage.events.OnRaceBack.HasHandlers()) return _stage.events.OnRaceBack.Raise();
    _stage.ShowMenuPanel();
    _stage.events.OnChallengerBack.Raise();
}

void RaceScreens::ContinueFromResult() {
    constexpr float UsualDistance = 100;
    HideRaceResult();
    if (_stage.events.OnRaceContinue.HasHandlers()) return _stage.events.OnRaceContinue.Raise();
    // The stand-alone route reopens the lobby with neutral values: no name, a distance of 100, no
    // wins and yellow.
    ShowRaceLobby("", UsualDistance, 0, TendrioColor::Yellow);
}

void RaceScreens::LeaveResult() {
    HideRaceResult();
    if (_stage.events.OnRaceMenu.HasHandlers()) return _stage.events.OnRaceMenu.Raise();
    _stage.ShowMenuPanel();
}

void RaceScreens::ShowRaceLobby(std::string_view name, float distance, int wins, TendrioColor playerColor) {
    // Comes first because it also fills the lobby handle; on a first call the check below would
    // otherwise find it empty.
    SetRaceHud(nullptr, false);
    if (_raceLobby) {
        _stage.Show(*_raceLobby);
        _raceLobby->Populate(name, distance, wins, playerColor);
    }
    _stage.TrackScreen(LobbyScreen, Arrival::Asked);
}

void RaceScreens::HideRaceLobby() {
    if (_raceLobby) _raceLobby->SetActive(false);
}

void RaceScreens::RaceSearching() {
    if (_raceLobby) _raceLobby->Searching();
}

void RaceScreens::RaceOpponentFound(int slotIndex, std::string_view name, TendrioColor color) {
    if (_raceLobby) _raceLobby->RevealOpponent(slotIndex, name, color);
}

void RaceScreens::RaceFound(std::span<const std::string> names, std::span<const TendrioColor> colors) {
    if (_raceLobby) _raceLobby->Found(names, colors);
}

void RaceScreens::RaceCountdown(int seconds) {
    if (_raceLobby) _raceLobby->Countdown(seconds);
}

void RaceScreens::SetRaceHud(const ChallengerRace* race, bool paused, std::string_view notice) {
    EnsureRacePanels();
    if (!_raceHud) return;
    // The race pointer doubles as the visibility switch. Null hides the HUD, and the pause flag
    // and notice are then ignored.
    _raceHud->SetActive(race != nullptr);
    if (race) _raceHud->Refresh(*race, paused, notice);
}

void RaceScreens::SetRaceLocalMarker(bool visible, float x, float y, bool respawning, float alpha) {
    if (_raceHud) _raceHud->SetLocalMarker(visible, x, y, respawning, alpha);
}

void RaceScreens::SetRaceBotLabel(int id, bool visible, std::string_view name, float x, float y,
                                  std::optional<Color> color, float alpha) {
    if (_raceHud) _raceHud->SetBotLabel(id, visible, name, x, y, color, alpha);
}

void RaceScreens::SetRaceFinishLine(bool visible, float y01, float distanceRemaining, bool crossed) {
    if (_raceHud) _raceHud->SetFinishLine(visible, y01, distanceRemaining, crossed);
}

float RaceScreens::GetRaceEdgeMarkerX(int id, bool isTopEdge) const {
    constexpr float EvenSpacing = 0.25f;
    // Without a HUD the markers are spread evenly as fractions of the width, whichever edge is
    // asked for: ids 0, 1 and 2 give 0.25, 0.5 and 0.75.
    return _raceHud ? _raceHud->GetSafeEdgeMarkerX(id, isTopEdge) : static_cast<float>(id + 1) * EvenSpacing;
}

void RaceScreens::ShowRaceResult(const ChallengerRace& race, int wins) {
    // Hides the race HUD and makes sure the result card has been looked for before its handle is
    // tested.
    SetRaceHud(nullptr, false);
    if (_raceResult) {
        _stage.Show(*_raceResult, {.height = ChallengerRaceResultView::CardHeight});
        _raceResult->Populate(race, wins);
    }
    _stage.TrackScreen(ResultScreen, Arrival::Automatic);
}

void RaceScreens::HideRaceResult() {
    if (_raceResult) _raceResult->SetActive(false);
}

} // namespace tendrio::game
