#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "game/core/services/ILeaderboardService.h"
#include "platform/base/Handle.h"

namespace tendrio::game {

class GameContext;
class PlayerProgress;

/// Serves the board screens with rows. Every request fetches; the last good rows of each board stay on the screen
/// meanwhile, and also when the fetch fails.
class Leaderboards : public Tracked {
public:
    Leaderboards(GameContext& game, PlayerProgress& progress);

    void RefreshLeaderboardTab(LeaderboardTab tab, LeaderboardPeriod period);
    /// The run board of the period last asked for.
    void RefreshLeaderboard() { RefreshLeaderboardTab(LeaderboardTab::Run, _lbPeriod); }
    LeaderboardPeriod Period() const { return _lbPeriod; }
    void UpdateSelfProfileInCachedRows();

private:
    using Board = std::pair<LeaderboardTab, LeaderboardPeriod>;
    using Rows = std::vector<LeaderboardEntry>;

    void OnTopFetched(Board board, const ILeaderboardService::Rows& records);
    Rows RowsOf(const ILeaderboardService::Rows& records) const;
    /// The top rows with the player's own in its place.
    Rows WithOwnRow(Board board, Rows rows, std::size_t place, int myValue) const;
    void MarkAsSelf(LeaderboardEntry& row) const;
    int MyValueFor(Board board);
    bool SelfHasGhost(Board board) const;
    void Present(Board board, Rows rows);

    GameContext& _game;
    PlayerProgress& _progress;
    /// The screens share these lists.
    std::map<Board, std::shared_ptr<Rows>> _lbTabCache;
    LeaderboardPeriod _lbPeriod = LeaderboardPeriod::Weekly;
};

} // namespace tendrio::game
