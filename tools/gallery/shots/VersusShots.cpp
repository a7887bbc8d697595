/*
 * Leads a match between two players through its screens: hosting a room, joining one, the HUD
 * during play and the result. No server is involved, as every event, such as a rival joining or a
 * lost connection, is set directly on the UI. States pile up on the open card until it is shown
 * anew, so the calls between two shots are to be read together.
 */
#include "game/ui/kit/Loc.h"
#include "tools/gallery/shots/Shots.h"

namespace tendrio::gallery {
namespace {

using namespace game;

void ShootHosting(Gallery& gallery) {
    FenkUIRoot& ui = gallery.Ui();
    ui.ShowVersusLobby();
    gallery.Shot("lobby");
    ui.SetVersusBusy(true);
    gallery.Shot("lobby-busy");
    ui.SetVersusRoomCode("WM4Q");
    gallery.Shot("lobby-hosting");
    ui.SetVersusMode(GameMode::TimeTrial, false);
    ui.SetVersusOpponentJoined(WidestName, Loc::Mode(GameMode::TimeTrial));
    gallery.Shot("lobby-together-longest");
}

// Opens the lobby afresh, so nothing of the hosted room remains, and follows a guest from a failed
// join to a vanished room.
void ShootJoining(Gallery& gallery) {
    FenkUIRoot& ui = gallery.Ui();
    ui.ShowVersusLobby();
    ui.SetVersusMode(GameMode::Endless, true);
    gallery.TypeInto("CodeInput", "k7px");
    ui.SetVersusError("Can't reach the server. Check your connection.");
    gallery.Shot("lobby-failed");
    // What the player reads at each of the server's bounds of rooms.
    for (const auto& [shot, refusal] : {
             // Each pair decays its literals to plain character pointers, so all entries have one
             // type in spite of their different lengths.
             std::pair{"lobby-refused-held",
                       "You have too many rooms open. A room that nobody plays in closes after half an hour."},
             std::pair{"lobby-refused-opened-network",
                       "Rooms were opened too fast on your network. Try again in a minute."},
             std::pair{"lobby-refused-lookups", "You looked up too many rooms. Try again in a minute."},
             std::pair{"lobby-refused-lookups-network",
                       "Too many rooms were looked up on your network. Try again in a minute."},
         }) {
        // Replaces the message on the same open lobby, with the typed code still in place.
        ui.SetVersusError(refusal);
        gallery.Shot(shot);
    }
    ui.SetVersusJoined();
    ui.SetVersusOpponentJoined("Nova", Loc::Mode(GameMode::Endless));
    ui.SetVersusReadyState(true, "Nova");
    gallery.Shot("lobby-guest-ready");
    ui.SetVersusOpponentLeft("Nova");
    gallery.Shot("lobby-rival-left");
    // The rival has just left, so it joins again, now under the widest name, before the connection
    // can drop with both players present.
    ui.SetVersusOpponentJoined(WidestName, Loc::Mode(GameMode::Endless));
    ui.SetVersusReadyState(true, WidestName);
    ui.SetVersusConnectionLost();
    gallery.Shot("lobby-connection-lost-longest");
    ui.SetVersusRoomGone();
    gallery.Shot("lobby-room-gone");
    ui.HideOverlay();
}

// Race and run shots have helpers of this name too; the unnamed namespace keeps them apart when
// linking.
void ShootHud(Gallery& gallery) {
    FenkUIRoot& ui = gallery.Ui();
    ui.ConfigureHud(GameMode::Endless);
    ui.SetHudVisible(true);
    ui.SetScore(482);
    ui.SetZone("Ember Depths", 2, 1);
    ui.SetCombo(4, 1.5f, 0, true);
    ui.SetStarMeter(3, 8, true);
    // The player's 482 is the score set above and beats the rival's 412 by 70.
    ui.SetVersusHud(true, "Nova", 412, 482, false);
    ui.SetGhostLabel(true, "Nova", 250, 480, 0.82f);
    gallery.Shot("hud-ahead", 0.1f, Gallery::Frame::Run);
    ui.SetVersusHud(true, LongName, LongNumber, 0, true);
    ui.SetGhostLabel(true, LongName, 195, 480, 0.82f);
    gallery.Shot("hud-behind-longest", 0.1f, Gallery::Frame::Run);
    ui.SetGhostLabel(true, "Nova", 140, 560, 0.82f);
    // The banner is laid over the versus figures of the shot before, which are not reset, so the
    // picture holds both at their longest.
    ui.SetChaseBanner(true, false, LongNumber, 4.2f, "Nova");
    gallery.Shot("hud-chasing-longest", 0.1f, Gallery::Frame::Run);
    ui.SetChaseBanner(true, true, LongNumber, 0, LongName);
    gallery.Shot("hud-spectating-longest", 0.1f, Gallery::Frame::Run);
    // Banner, ghost label and HUD are switched off, as they would otherwise stay on screen behind
    // the result cards.
    ui.SetChaseBanner(false, false, 0, 0, "");
    ui.SetGhostLabel(false, "", 0, 0, 0);
    ui.SetHudVisible(false);
}

// Shows the result anew for each outcome, which drops the state of the last one. The ready,
// connection and room calls are the ones used on the lobby, here acting on the result card.
void ShootResult(Gallery& gallery) {
    FenkUIRoot& ui = gallery.Ui();
    ui.ShowVersusResult(true, 1482, 1210, "Nova", false);
    gallery.Shot("result-won");
    ui.ShowVersusResult(false, LongNumber, LongNumber, WidestName, false);
    ui.SetVersusReadyState(true, WidestName);
    gallery.Shot("result-lost-waiting-longest");
    ui.ShowVersusResult(true, 320, 0, "", true);
    gallery.Shot("result-dropped-out");
    // This is the one call that passes the last flag, the lost connection; the others leave it at
    // its default.
    ui.ShowVersusResult(false, LongNumber, LongNumber, WidestName, false, true);
    gallery.Shot("result-connection-lost-longest");
    // A fresh result with both sides ready for a rematch comes first, so that the connection is
    // lost during the wait and not during the match.
    ui.ShowVersusResult(true, 1482, 1210, "Nova", false);
    ui.SetVersusReadyState(true, "Nova");
    ui.SetVersusConnectionLost();
    gallery.Shot("result-rematch-connection-lost");
    ui.SetVersusRoomGone();
    gallery.Shot("result-rematch-room-gone");
}

} // namespace

void ShootVersus(Gallery& gallery) {
    ShootHosting(gallery);
    ShootJoining(gallery);
    ShootHud(gallery);
    ShootResult(gallery);
}

} // namespace tendrio::gallery
