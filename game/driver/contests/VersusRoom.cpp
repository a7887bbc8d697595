/*
 * Joins the buttons of the versus screens to the match service and reports the service's news back
 * on the panel. The constructor subscribes to both sides, and after that the code runs in answer
 * to their events. Making or joining a room goes through `BeginRequest`, an asynchronous call and
 * `EndRequest`, which decides whether the answer may still be shown. Once a rival is present, a
 * press of ready names the next round to the service. Its round start then comes back with a
 * number, from which the level's seed is worked out and the duel started.
 */
#include "game/driver/contests/VersusRoom.h"

#include "game/core/services/AnalyticsVocabulary.h"
#include "game/driver/GameContext.h"
#include "game/driver/boards/ProfilePrompt.h"
#include "game/driver/contests/DuelSession.h"
#include "game/driver/progress/PlayerProgress.h"
#include "game/services/cloud/FenkBackend.h"
#include "game/ui/kit/Loc.h"
#include "game/ui/root/FenkUIRoot.h"
#include "platform/base/Log.h"

namespace tendrio::game {

// Both players hold the same room seed and round number, so no level has to be sent. The
// arithmetic is unsigned, where overflow wraps by definition. Each step can be undone, because the
// multipliers are odd, so two rounds of one room never share a seed. Room seed 0 with round 0
// gives 0.
int RoundSeed(int roomSeed, int round) {
    // MurmurHash3's finaliser.
    std::uint32_t hash = static_cast<std::uint32_t>(roomSeed) ^ (static_cast<std::uint32_t>(round) * 0x9E3779B9u);
    hash = (hash ^ (hash >> 16)) * 0x85EBCA6Bu;
    hash = (hash ^ (hash >> 13)) * 0xC2B2AE35u;
    // The top bit may be set, so a seed can be negative.
    return static_cast<int>(hash ^ (hash >> 16));
}

// The four references are kept and not owned, so what they refer to must outlive the room.
VersusRoom::VersusRoom(GameContext& game, PlayerProgress& progress, ProfilePrompt& profile, DuelSession& duel)
    : _game(game), _progress(progress), _profile(profile), _duel(duel) {
    FenkUIRoot& ui = game.ui;
    ui.OnUnlockVersus.Subscribe(*this, &VersusRoom::OnUnlockVersus);
    ui.OnOpenVersus.Subscribe(*this, &VersusRoom::OnOpenVersus);
    ui.OnVersusSelectMode.Subscribe(*this, &VersusRoom::OnVersusSelectMode);
    ui.OnCreateRoom.Subscribe(*this, &VersusRoom::OnCreateRoom);
    ui.OnJoinRoom.Subscribe(*this, &VersusRoom::OnJoinRoom);
    ui.OnReady.Subscribe(*this, &VersusRoom::OnReadyPressed);

    // The service has to exist by now. The handlers are tied to this very object, so a service put
    // in its place later would not be heard.
    IMatchService& match = *game.services.Match;
    match.OnOpponentJoined.Subscribe(*this, &VersusRoom::OnOpponentJoined);
    match.OnOpponentReady.Subscribe(*this, &VersusRoom::OnOpponentReady);
    match.OnOpponentLeft.Subscribe(*this, &VersusRoom::OnOpponentLeft);
    match.OnRoundStart.Subscribe(*this, &VersusRoom::OnRoundStart);
    match.OnConnectionLost.Subscribe(*this, &VersusRoom::OnConnectionLost);
    match.OnConnectionBack.Subscribe(*this, &VersusRoom::OnConnectionBack);
    match.OnRoomGone.Subscribe(*this, &VersusRoom::OnRoomGone);
}

void VersusRoom::OnUnlockVersus() {
    // A press can come from a button drawn before the unlock. Nothing is charged then, and the
    // lock is redrawn.
    if (_game.PvpUnlocked()) return _game.RefreshVersusLock();
    _game.ClickCue();
    const int price = _game.cfg.versus.unlockGems;
    // Read ahead of the purchase, because the unlock animation is given the old balance together
    // with the price.
    const std::int64_t gemsBefore = _game.Gems();
    if (!_progress.TryBuyPvp(price, "pvp_unlock", "pvp_mode")) return _game.ui.ShakeGems();
    _game.ui.PlayVersusUnlock(gemsBefore, price);
}

void VersusRoom::OnOpenVersus() {
    if (!_game.PvpUnlocked()) return _game.RefreshVersusLock();
    _game.ReportClick(AnalyticsButtons::ModeSelectPvp);
    if (_game.backendReady && _profile.AskIfNameless()) return;

    // This has to come before the mode is chosen below, since `OnVersusSelectMode` does nothing
    // while the service is in a match.
    _duel.LeaveMatch();
    // Until the rival has run, its skin is not known.
    _game.ui.SetRivalSkin(TendrioColor::Pink);
    _game.ui.ShowVersusLobby();
    OnVersusSelectMode(_progress.SelectedMode());
    if (_game.backendReady) return;
    // A sign-up that the server turned away says when to come back; other failures are the connection's.
    const bool isRefused = _game.services.Leaderboard->LastError() == FenkBackend::SignUpsRefused;
    _game.ui.SetVersusStatus(Loc::Get(isRefused ? "signupsrefusedpvp" : "notconnectedpvp"));
    // Without the backend the lobby still opens, but it stays busy under the status that says why.
    _game.ui.SetVersusBusy(true);
}

void VersusRoom::OnVersusSelectMode(GameMode mode) {
    // Inside a room the mode is the room's, so a late press must not change it.
    if (_game.services.Match->InMatch()) return;
    _versusMode = _game.Resolve(mode);
    _game.ui.SetVersusMode(_versusMode, true);
}

void VersusRoom::OnCreateRoom() {
    BeginRequest(AnalyticsButtons::CreateRoom);
    // The code is read without a check of its own: `EndRequest` returns true only without an
    // error, and the service then has to supply a code.
    const auto onReady = [this](const std::optional<std::string>& code, const ErrorText& error) {
        if (EndRequest(error)) _game.ui.SetVersusRoomCode(*code);
    };
    _game.services.Match->CreateMatch(_versusMode, WhileAlive(*this, onReady));
}

void VersusRoom::OnJoinRoom(const std::string& code) {
    BeginRequest(AnalyticsButtons::JoinRoom);
    const auto onReady = [this](int, const ErrorText& error) {
        if (!EndRequest(error)) return;
        _game.ui.SetVersusJoined();
        _game.ui.SetVersusStatus(Loc::Get("joinedgettingready"));
    };
    _game.services.Match->JoinMatch(code, WhileAlive(*this, onReady));
}

// Clears the error of the last attempt, so that it is not read as the answer to this one. The busy
// state is lifted in `EndRequest` on failure; success leaves it on.
void VersusRoom::BeginRequest(std::string_view button) {
    _game.ReportClick(button);
    _game.ui.SetVersusBusy(true);
    _game.ui.SetVersusError("");
}

// Suppose the player asks for a room and goes back to another screen before the answer. The
// request then succeeds outside the lobby, so the seat is given up and false is returned, and the
// caller shows nothing.
bool VersusRoom::EndRequest(const ErrorText& error) {
    if (error) {
        _game.ui.SetVersusBusy(false);
        _game.ui.SetVersusError(*error);
        return false;
    }
    // Leaving does not cancel a request, so its seat is given up here.
    const bool inLobby = _game.ui.CurrentScreen() == AnalyticsScreens::PvpLobby;
    if (!inLobby) _game.services.Match->Leave();
    return inLobby;
}

void VersusRoom::OnReadyPressed() {
    IMatchService& match = *_game.services.Match;
    if (!match.InMatch() || !match.OpponentPresent()) return;
    _game.ReportClick(AnalyticsButtons::PvpReady);
    _game.ui.SetVersusReadyState(true, match.OpponentName());
    // Ready is said for the round to come: after round 2 it names round 3. The sum saturates
    // instead of overflowing.
    match.SetReady(SaturatingAdd(match.Round(), 1));
}

void VersusRoom::OnOpponentJoined(int, const std::string& opponentName) {
    // Taken from the service and not from `_versusMode`, because a player who joined may have had
    // another mode selected.
    const GameMode mode = _game.services.Match->Mode();
    _game.ui.SetVersusMode(mode, false);
    _game.ui.SetVersusOpponentJoined(opponentName, GameModes::Label(mode));
}

void VersusRoom::OnOpponentReady(int) {
    _game.ui.SetVersusOpponentReady(_game.services.Match->OpponentName());
}

void VersusRoom::OnOpponentLeft() {
    const IMatchService& match = *_game.services.Match;
    Log::Info("[Versus] opponent left the room (rival='{}', inMatch={}, inVersus={}) -- updating panel.",
              match.OpponentName(), match.InMatch(), _game.InVersus());
    _game.ui.SetVersusOpponentLeft(match.OpponentName());
}

// `VoidRound` goes first because it deals with the round as well as answering whether there was
// one. The panel is told only when no card has reported the loss.
void VersusRoom::OnConnectionLost() {
    // The card of a round under way says it.
    if (_duel.VoidRound()) return;
    Log::Info("[Versus] lost the connection to the room outside a round -- telling the player.");
    // After a round that the lost connection ended, its card has said so.
    if (_game.contest.versus && _game.contest.versus->ConnectionLost()) return;
    _game.ui.SetVersusConnectionLost();
}

void VersusRoom::OnConnectionBack() {
    Log::Info("[Versus] the connection is back, and the room is still there -- updating panel.");
    _game.ui.SetVersusConnectionBack();
}

void VersusRoom::OnRoomGone() {
    Log::Info("[Versus] the room is gone with the server, and nobody left it -- a new room is needed.");
    _game.ui.SetVersusRoomGone();
    // While a rival was there the panel showed the room's mode. It goes back to the player's own
    // choice, which the next room will be made with.
    _game.ui.SetVersusMode(_versusMode, true);
}

void VersusRoom::OnRoundStart(int round) {
    const IMatchService& match = *_game.services.Match;
    const int seed = RoundSeed(match.Seed(), round);
    _duel.StartAgainstPeer({seed, match.OpponentName(), _game.cfg.versus.chaseSeconds, true, 0}, match.Mode());
    // Logged after the start, so that the checksum belongs to this round's level. The two players'
    // lines for one round can then be compared.
    Log::Info("[Versus] round {} start: mode={} roomSeed={} runSeed={} levelChecksum={:08X}", round,
              NameOf(match.Mode()), match.Seed(), seed, static_cast<std::uint32_t>(_game.sim.InitialLevelChecksum()));
}

} // namespace tendrio::game
