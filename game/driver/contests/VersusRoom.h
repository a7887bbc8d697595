#pragma once

#include <string>

#include "game/core/services/Answer.h"
#include "game/core/sim/GameMode.h"
#include "platform/base/Handle.h"

namespace tendrio::game {

class DuelSession;
class GameContext;
class PlayerProgress;
class ProfilePrompt;

/// A round's level. Both players work it out for themselves, so it must never change.
int RoundSeed(int roomSeed, int round);

/// The versus lobby: buying it, making or joining a room, and agreeing on each round, which `DuelSession` then runs.
class VersusRoom : public Tracked {
public:
    VersusRoom(GameContext& game, PlayerProgress& progress, ProfilePrompt& profile, DuelSession& duel);

private:
    void OnUnlockVersus();
    void OnOpenVersus();
    void OnVersusSelectMode(GameMode mode);
    void OnCreateRoom();
    void OnJoinRoom(const std::string& code);
    void BeginRequest(std::string_view button);
    /// Whether the player now sits in a room, with the lobby still up to say so.
    bool EndRequest(const ErrorText& error);
    void OnReadyPressed();

    void OnOpponentJoined(int seed, const std::string& opponentName);
    void OnOpponentReady(int round);
    void OnOpponentLeft();
    void OnRoundStart(int round);
    void OnConnectionLost();
    void OnConnectionBack();
    void OnRoomGone();

    GameContext& _game;
    PlayerProgress& _progress;
    ProfilePrompt& _profile;
    DuelSession& _duel;
    /// Of the room that the player would make.
    GameMode _versusMode = GameMode::TimeTrial;
};

} // namespace tendrio::game
