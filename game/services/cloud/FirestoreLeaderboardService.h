#pragma once

#include <memory>

#include "game/services/cloud/FenkBackend.h"
#include "game/services/cloud/ScoreBook.h"
#include "platform/async/Cancellation.h"

namespace tendrio::game {

/// The profile and the boards on the shared backend. It turns modes, tabs and periods into fields and collections, and
/// drops what is answered after Dispose; the requests themselves still complete.
///
/// Every submit is booked on the device before it is sent, by board and week. One that the server does not take is sent
/// again, in the background and with a growing pause, also after a restart, until it is taken or a higher value of the
/// same board replaces it; its caller hears of the first attempt only. A weekly one goes while the boards still take
/// its week. A refusal that the same write would meet again ends its retries, with one line in the log.
///
/// A board is never sent less than the player's own known value there: a lower submit, as from an older copy of the
/// device's records, sends the known one instead.
class FirestoreLeaderboardService final : public ILeaderboardService, public Tracked {
public:
    explicit FirestoreLeaderboardService(std::shared_ptr<FenkBackend> fenk);
    ~FirestoreLeaderboardService() override { _disposed.Cancel(); }

    bool Ready() const override { return _fenk->Ready(); }
    bool Finished() const override { return _fenk->Finished(); }
    ErrorText LastError() const override { return _fenk->LastError(); }
    std::string Uid() const override { return _fenk->Uid(); }
    std::string Username() const override { return _fenk->Username(); }
    std::string CountryCode() const override { return _fenk->CountryCode(); }
    bool UsernameSelectedByUser() const override { return _fenk->UsernameSelectedByUser(); }
    bool ProfileFinalized() const override { return _fenk->ProfileFinalized(); }
    bool FreeRenameUsed() const override { return _fenk->FreeRenameUsed(); }

    void Initialize(InitializeCallback onDone) override;
    void ClaimUsername(std::string_view raw, ProfileCallback onResult) override;
    void FinalizeProfile(std::string_view raw, std::string_view countryCode, ProfileCallback onResult) override;
    void UpdateProfile(std::string_view raw, std::string_view countryCode, ProfileCallback onResult) override;

    void SubmitScore(GameMode mode, int value, DoneCallback onDone) override;
    void SubmitStars(int totalStars, DoneCallback onDone) override;
    void SubmitWeeklyScore(GameMode mode, int value, int weekIndex, DoneCallback onDone) override;
    void SubmitWeeklyStars(int weeklyStars, int weekIndex, DoneCallback onDone) override;
    int GetBestScoreFromBackend(GameMode mode) const override;

    void FetchTop(GameMode mode, int limit, RowsCallback onResult) override;
    void FetchTop(LeaderboardTab tab, LeaderboardPeriod period, int limit, RowsCallback onResult) override;
    void FetchRivals(GameMode mode, std::span<const int> rungs, RowsCallback onResult) override;
    void FetchRankWindowAbove(GameMode mode, int score, int limit, RowsCallback onResult) override;
    void FetchRankWindowBelow(GameMode mode, int score, int limit, RowsCallback onResult) override;
    void FetchPlayerRank(GameMode mode, int score, RankCallback onResult) override;
    void FetchPlayerRank(LeaderboardTab tab, LeaderboardPeriod period, int score, RankCallback onResult) override;

    void Dispose() override;

private:
    using Board = ScoreBook::Board;

    void RankWindow(FenkBackend::Side side, GameMode mode, int score, int limit, RowsCallback onResult);
    void AdoptAccount();
    void Submit(Board board, int value, DoneCallback onDone);
    void Send(const Board& board, int value, DoneCallback onDone);
    void SendUnsent();
    /// Whose week the boards no longer take are given up.
    void CloseOldWeeks();
    Task<> RetryLater();

    std::shared_ptr<FenkBackend> _fenk;
    ScoreBook _book;
    bool _retrying = false;
    float _retryPause = 0;
    CancellationSource _disposed;
};

} // namespace tendrio::game
