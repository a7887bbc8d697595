#pragma once

#include <string_view>

#include "game/core/ghosts/GhostRun.h"
#include "game/core/services/Answer.h"
#include "game/core/services/Leaderboard.h"

namespace tendrio::game {

/// Recorded runs in the cloud: one global and one weekly ghost per player and mode.
class IGhostStore {
public:
    /// Neither a run nor an error means that the account has no such ghost, or none that can be decoded.
    using FetchCallback = std::function<void(std::optional<GhostRun> run, ErrorText error)>;

    virtual ~IGhostStore() = default;

    virtual bool Available() const = 0;
    /// Whether the player's global ghost for the mode is stored.
    virtual bool HasPublished(GameMode mode) const = 0;
    /// Fails at once for a run that is not playable, while unavailable, and without a username.
    virtual void Publish(const GhostRun& run, LeaderboardPeriod period, DoneCallback onDone) = 0;
    virtual void Fetch(std::string_view uid, GameMode mode, LeaderboardPeriod period, FetchCallback onResult) = 0;
    virtual void Dispose() = 0;
};

} // namespace tendrio::game
