/*
 * Declares a listener with nothing public but its constructor: UI events drive it, and it hands a
 * loaded run on to the duel session.
 */
#pragma once

#include "game/core/ghosts/GhostRun.h"
#include "game/core/services/Leaderboard.h"
#include "platform/base/Handle.h"

namespace tendrio::game {

class BoardsAndProfile;
class DuelSession;
class GameContext;
class PlayerProgress;

/// Duels against the stored run of a board's row, and their rematches.
class GhostChallenges : public Tracked {
public:
    GhostChallenges(GameContext& game, const PlayerProgress& progress, BoardsAndProfile& boards, DuelSession& duel);

private:
    void OnChallengePlayer(const LeaderboardEntry& row);
    void FetchGhostOf(const LeaderboardEntry& row, GameMode mode);
    void StartGhostDuel(GhostRun run);
    void RematchGhostDuel();

    GameContext& _game;
    const PlayerProgress& _progress;
    BoardsAndProfile& _boards;
    DuelSession& _duel;
    // True from the request until its answer; a challenge made in between is ignored.
    bool _duelFetchInFlight = false;
};

} // namespace tendrio::game
