#pragma once

#include <optional>
#include <span>
#include <vector>

#include "game/core/services/ILeaderboardService.h"
#include "platform/base/Handle.h"

namespace tendrio::game {

class GameContext;
class PlayerProgress;
class RunEffects;
struct RivalConfig;

/// The scores at which rivals are looked for: evenly spaced in ratio, from just past `unlockDistance` to above `best`.
std::vector<int> BuildRivalRungs(const RivalConfig& config, float unlockDistance, int best);

/// The players of the all-time board whom a run passes for a bonus. The player's own best is one of them. Rows that
/// arrive during a run count from the next one.
class RivalLadder : public Tracked {
public:
    static constexpr int PassBonus = 25;

    RivalLadder(GameContext& game, const PlayerProgress& progress, RunEffects& effects);

    /// Unless it is forced, rows that are still fresh are kept.
    void RefreshRivals(bool force);
    /// At every run reset.
    void BuildRivalPool();
    /// Every frame of play.
    void SyncRivalTarget();

    /// The other players alone.
    std::span<const LeaderboardEntry> Rows() const { return _rivalRows; }
    /// The next one ahead of the score, if any.
    const LeaderboardEntry* CurrentRival() const { return _currentRival; }

private:
    void TakeRows(const ILeaderboardService::Rows& records);
    void RewardPassing(int count);

    GameContext& _game;
    const PlayerProgress& _progress;
    RunEffects& _effects;

    std::vector<LeaderboardEntry> _rivalRows;
    std::optional<double> _rivalRowsFetchedAt;
    bool _rivalFetchInFlight = false;

    /// Ascending by value.
    std::vector<LeaderboardEntry> _rivalPool;
    const LeaderboardEntry* _currentRival = nullptr;
    /// None until the run's first sync, which pays nothing.
    std::optional<int> _rivalsPassed;
};

} // namespace tendrio::game
