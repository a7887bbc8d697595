/*
 * Drives the lobby, the result card and the HUD of a versus match through the views the stage
 * holds, and relays the two cards' events to the stage. It keeps no record of the room: each call
 * is passed on at once. News that matters for a rematch, such as a ready or departed opponent or a
 * lost connection, goes to both cards without asking which one is showing.
 */
#include "game/ui/root/areas/VersusScreens.h"

#include "game/core/services/AnalyticsVocabulary.h"
#include "game/ui/competition/versus/VersusHudView.h"
#include "game/ui/competition/versus/VersusLobbyView.h"
#include "game/ui/competition/versus/VersusResultView.h"
#include "game/ui/root/Stage.h"

namespace tendrio::game {

// Both cards are dereferenced without a test, so they must exist by now.
void VersusScreens::Connect() {
    UiEvents& events = _stage.events;
    VersusLobbyView& lobby = *_stage.views.versusLobby;
    _stage.Relay(lobby.OnCreateRoom, events.OnCreateRoom);
    _stage.Relay(lobby.OnJoinRoom, events.OnJoinRoom);
    _stage.Relay(lobby.OnLeaveVersus, events.OnLeaveVersus);
    _stage.Relay(lobby.OnReady, events.OnReady);
    _stage.Relay(lobby.OnVersusSelectMode, events.OnVersusSelectMode);

    VersusResultView& result = *_stage.views.versusResult;
    // The result card feeds the same two stage events as the lobby. A listener handles leaving and
    // getting ready in one place, and is not told which card they came from.
    _stage.Relay(result.OnLeaveVersus, events.OnLeaveVersus);
    _stage.Relay(result.OnReady, events.OnReady);
}

// Reported as asked for by the player, unlike the result card, which is reported as arriving by
// itself.
void VersusScreens::ShowVersusLobby() {
    _stage.Show(*_stage.views.versusLobby, {.height = VersusLobbyView::CardHeight});
    _stage.views.versusLobby->Populate();
    _stage.TrackScreen(AnalyticsScreens::PvpLobby, Arrival::Asked);
}

void VersusScreens::SetVersusMode(GameMode mode, bool interactable) {
    _stage.views.versusLobby->SetMode(mode, interactable);
}

void VersusScreens::SetVersusRoomCode(std::string_view code) {
    _stage.views.versusLobby->SetRoomCode(code);
}

void VersusScreens::SetVersusJoined() {
    _stage.views.versusLobby->SetJoined();
}

void VersusScreens::SetVersusOpponentJoined(std::string_view opponentName, std::string_view modeLabel) {
    _stage.views.versusLobby->SetOpponentJoined(opponentName, modeLabel);
}

void VersusScreens::SetVersusStatus(std::string_view message) {
    _stage.views.versusLobby->SetStatus(message);
}

void VersusScreens::SetVersusError(std::string_view message) {
    _stage.views.versusLobby->SetError(message);
}

void VersusScreens::SetVersusBusy(bool busy) {
    _stage.views.versusLobby->SetBusy(busy);
}

// The lobby hears both values, but the result card hears only a true one: a call with false leaves
// its waiting state as it was.
void VersusScreens::SetVersusReadyState(bool ready, std::string_view opponentName) {
    _stage.views.versusLobby->SetReadyState(ready, opponentName);
    if (ready) _stage.views.versusResult->SetReadyWaiting(opponentName);
}

// The lobby and the result card are both updated, so either is current when it comes into view.
void VersusScreens::SetVersusOpponentReady(std::string_view opponentName) {
    _stage.views.versusLobby->SetOpponentReady(opponentName);
    _stage.views.versusResult->SetOpponentReady(opponentName);
}

void VersusScreens::SetVersusOpponentLeft(std::string_view opponentName) {
    _stage.views.versusLobby->SetOpponentLeft(opponentName);
    _stage.views.versusResult->SetOpponentLeft(opponentName);
}

void VersusScreens::SetVersusConnectionLost() {
    _stage.views.versusLobby->SetConnectionLost();
    _stage.views.versusResult->SetConnectionLost();
}

// The lobby tells a returned connection from a vanished room, but for the result card both come to
// the same: a rematch needs a new room.
void VersusScreens::SetVersusConnectionBack() {
    _stage.views.versusLobby->SetConnectionBack();
    // The rival has heard the player leave: a card cannot be answered by one who has left.
    _stage.views.versusResult->SetNewRoomNeeded();
}

void VersusScreens::SetVersusRoomGone() {
    _stage.views.versusLobby->SetRoomGone();
    _stage.views.versusResult->SetNewRoomNeeded();
}

void VersusScreens::ShowVersusResult(bool won, int myScore, int theirScore, std::string_view opponentName,
                                     bool disconnected, bool connectionLost) {
    _stage.Show(*_stage.views.versusResult, {.height = VersusResultView::CardHeight});
    _stage.views.versusResult->Populate(won, myScore, theirScore, opponentName, disconnected, connectionLost);
    _stage.TrackScreen(AnalyticsScreens::PvpResult, Arrival::Automatic);
}

void VersusScreens::SetVersusHud(bool visible, std::string_view opponentName, int opponentScore, int myScore,
                                 bool opponentDead) {
    _stage.views.versusHud->SetVersusHud(visible, opponentName, opponentScore, myScore, opponentDead);
}

void VersusScreens::SetChaseBanner(bool visible, bool spectating, int target, float secondsLeft,
                                   std::string_view opponentName) {
    _stage.views.versusHud->SetChaseBanner(visible, spectating, target, secondsLeft, opponentName);
}

// Part of the versus HUD view, as the chase banner is, and so independent of both cards.
void VersusScreens::SetGhostLabel(bool visible, std::string_view text, float x, float y, float alpha) {
    _stage.views.versusHud->SetGhostLabel(visible, text, x, y, alpha);
}

// Folds the flag and the coordinates into one optional, so that coordinates passed for a hero out
// of play are dropped: (false, 120, 400) arrives as no place at all, not as the point 120, 400.
void VersusScreens::SetHeroPlace(bool inPlay, float x, float y) {
    // The first branch names the optional type because a plain Vector2 and nullopt have no common
    // type for the conditional.
    _stage.views.versusHud->SetHeroPlace(inPlay ? std::optional<Vector2>({x, y}) : std::nullopt);
}

} // namespace tendrio::game
