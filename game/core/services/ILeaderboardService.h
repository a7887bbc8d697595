#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/profile/ProfileRules.h"
#include "game/core/services/Answer.h"
#include "game/core/services/Leaderboard.h"
#include "game/core/sim/GameMode.h"

namespace tendrio::game {

/// The online profile and the boards. The profile's values are those of the last successful call; every fetch reads
/// the cloud anew.
class ILeaderboardService {
public:
    using Rows = std::vector<LeaderboardRecord>;
    using InitializeCallback = std::function<void(bool ok, bool hasUsername)>;
    using ProfileCallback = std::function<void(bool ok, ErrorText error)>;
    /// The rows are absent on failure.
    using RowsCallback = std::function<void(std::optional<Rows> rows, ErrorText error)>;
    /// The rank counts from 1; it is NoRank on failure and for a score of 0 or less.
    using RankCallback = std::function<void(int rank, ErrorText error)>;
    static constexpr int NoRank = -1;

    virtual ~ILeaderboardService() = default;

    /// Signed in, with the profile read. Submits and fetches work only then.
    virtual bool Ready() const = 0;
    /// The start-up has ended, well or not.
    virtual bool Finished() const = 0;
    /// Why the start-up failed.
    virtual ErrorText LastError() const = 0;

    /// These three are empty while there is none.
    virtual std::string Uid() const = 0;
    virtual std::string Username() const = 0;
    virtual std::string CountryCode() const = 0;
    /// The player typed the name; it was not generated.
    virtual bool UsernameSelectedByUser() const = 0;
    /// The player has confirmed a name and a country.
    virtual bool ProfileFinalized() const = 0;
    virtual bool FreeRenameUsed() const = 0;
    bool HasUsername() const { return !Username().empty(); }
    int NameMaxLength() const { return ProfileRules::NameMaxLength; }

    /// Signs in and reads the profile, once. A later call answers at once when ready, and otherwise not at all.
    virtual void Initialize(InitializeCallback onDone) = 0;

    UsernameCheck ValidateUsername(std::string_view raw) const { return ProfileRules::ValidateUsername(raw); }
    /// Reserves a name for an account that has none yet.
    virtual void ClaimUsername(std::string_view raw, ProfileCallback onResult) = 0;
    /// Both set the name and the country and mark the profile finalized.
    virtual void FinalizeProfile(std::string_view raw, std::string_view countryCode, ProfileCallback onResult) = 0;
    virtual void UpdateProfile(std::string_view raw, std::string_view countryCode, ProfileCallback onResult) = 0;

    /// A submit puts the value on its board, a negative one as 0; where the player's own known value there is higher,
    /// that one is sent instead. It fails at once without a username.
    virtual void SubmitScore(GameMode mode, int value, DoneCallback onDone) = 0;
    virtual void SubmitStars(int totalStars, DoneCallback onDone) = 0;
    virtual void SubmitWeeklyScore(GameMode mode, int value, int weekIndex, DoneCallback onDone) = 0;
    virtual void SubmitWeeklyStars(int weeklyStars, int weekIndex, DoneCallback onDone) = 0;
    /// As read with the profile at start-up; 0 when none was.
    virtual int GetBestScoreFromBackend(GameMode mode) const = 0;

    /// The mode's global board, best first.
    virtual void FetchTop(GameMode mode, int limit, RowsCallback onResult) = 0;
    /// The Run tab ranks endless scores.
    virtual void FetchTop(LeaderboardTab tab, LeaderboardPeriod period, int limit, RowsCallback onResult) = 0;
    /// For each rung the lowest global row at or above it: ascending, one row per account.
    virtual void FetchRivals(GameMode mode, std::span<const int> rungs, RowsCallback onResult) = 0;
    /// The weekly rows next to a score, nearest first.
    virtual void FetchRankWindowAbove(GameMode mode, int score, int limit, RowsCallback onResult) = 0;
    virtual void FetchRankWindowBelow(GameMode mode, int score, int limit, RowsCallback onResult) = 0;
    /// One more than the number of rows with a higher value on the mode's global board.
    virtual void FetchPlayerRank(GameMode mode, int score, RankCallback onResult) = 0;
    virtual void FetchPlayerRank(LeaderboardTab tab, LeaderboardPeriod period, int score, RankCallback onResult) = 0;

    virtual void Dispose() = 0;
};

} // namespace tendrio::game
