#pragma once

#include "game/driver/boards/Leaderboards.h"
#include "game/driver/boards/ProfilePrompt.h"
#include "game/driver/boards/RivalLadder.h"

namespace tendrio::game {

/// The player among the others: the boards, the rivals drawn from them, and the name that the player goes by.
class BoardsAndProfile : public Tracked {
public:
    BoardsAndProfile(GameContext& game, IRunFlow& flow, PlayerProgress& progress, RunEffects& effects);

    Leaderboards leaderboards;
    RivalLadder rivals;
    ProfilePrompt profile;

    void OnBackendReady();
    void OnModeSelected();

private:
    void OnScoreAccepted(LeaderboardPeriod period);

    GameContext& _game;
};

} // namespace tendrio::game
