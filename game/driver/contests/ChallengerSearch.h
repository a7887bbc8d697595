#pragma once

#include <optional>
#include <string>

#include "game/core/ghosts/GhostRun.h"
#include "game/core/services/ILeaderboardService.h"
#include "platform/base/Handle.h"

namespace tendrio::game {

class BotRunner;
class GameContext;

struct ChallengerOpponent {
    std::string name;
    int best = 0;
    /// None for a bot.
    std::optional<GhostRun> ghost;
};

/// One search for an opponent: a stored run from near the player's place on the weekly board, or else a bot. It begins
/// as it is made, and destroying it drops the answers that are still to come.
class ChallengerSearch final : public Tracked {
public:
    ChallengerSearch(GameContext& game, BotRunner& bots, int myBest);

    /// None until one is found and the search has been shown for long enough.
    std::optional<ChallengerOpponent> TakeResult();

private:
    void FetchRankWindow();
    void OnRankWindow(ILeaderboardService::Rows records);
    void FetchGhostOf(const LeaderboardRecord& record);
    void FallBackToBot();

    GameContext& _game;
    BotRunner& _bots;
    const bool _debug;
    const int _myBest;
    const double _startedAt;
    std::optional<ChallengerOpponent> _found;
};

} // namespace tendrio::game
