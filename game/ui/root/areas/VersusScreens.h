#pragma once

#include <string_view>

#include "game/core/sim/GameMode.h"

namespace tendrio::game {

class Stage;

/// A versus room: its lobby, HUD and result card. The HUD also serves duels against a ghost.
class VersusScreens {
public:
    void ShowVersusLobby();
    void SetVersusMode(GameMode mode, bool interactable);
    void SetVersusRoomCode(std::string_view code);
    void SetVersusJoined();
    void SetVersusOpponentJoined(std::string_view opponentName, std::string_view modeLabel);
    void SetVersusStatus(std::string_view message);
    void SetVersusError(std::string_view message);
    void SetVersusBusy(bool busy);

    /// These three reach the result card too, where a rematch is agreed.
    void SetVersusReadyState(bool ready, std::string_view opponentName);
    void SetVersusOpponentReady(std::string_view opponentName);
    void SetVersusOpponentLeft(std::string_view opponentName);
    /// The player's own connection to the room, outside a round; then whether the room is still there.
    void SetVersusConnectionLost();
    void SetVersusConnectionBack();
    void SetVersusRoomGone();
    /// `connectionLost`: the player's own connection, and so nobody won.
    void ShowVersusResult(bool won, int myScore, int theirScore, std::string_view opponentName, bool disconnected,
                          bool connectionLost = false);

    void SetVersusHud(bool visible, std::string_view opponentName, int opponentScore, int myScore, bool opponentDead);
    void SetChaseBanner(bool visible, bool spectating, int target, float secondsLeft, std::string_view opponentName);
    void SetGhostLabel(bool visible, std::string_view text, float x, float y, float alpha);
    /// Where the hero is, in design units from the top left corner of the view, so that the readouts over the shaft
    /// make way for him.
    void SetHeroPlace(bool inPlay, float x, float y);

protected:
    explicit VersusScreens(Stage& stage) : _stage(stage) {}
    void Connect();

private:
    Stage& _stage;
};

} // namespace tendrio::game
