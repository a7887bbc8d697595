#pragma once

#include <map>
#include <memory>
#include <tuple>

#include "game/services/cloud/FenkBackend.h"
#include "platform/async/Cancellation.h"

namespace tendrio::game {

/// The profile and the boards on the shared backend. It turns modes, tabs and periods into fields and collections, and
/// drops what is answered after Dispose; the requests themselves still complete.
///
/// A submit that the server does not take is sent again, in the background and with a growing pause, until it is
/// taken or a later value of the same board replaces it; its caller hears of the first attempt only. What is still
/// unsent when the game quits is on the device, and the driver submits it again at the next launch.
class FirestoreLeaderboardService final : public ILeaderboardService, public Tracked {
public:
    explicit FirestoreLeaderboardService(std::shared_ptr<FenkBackend> fenk) : _fenk(std::move(fenk)) {}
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
    /// A field of the global board (week -1) or of a week's.
    using Board = std::tuple<std::string, int>;

    void RankWindow(FenkBackend::Side side, GameMode mode, int score, int limit, RowsCallback onResult);
    void Submit(Board board, int value, DoneCallback onDone);
    void Send(const Board& board, int value, DoneCallback onDone);
    void SendUnsent();
    Task<> RetryLater();

    std::shared_ptr<FenkBackend> _fenk;
    /// The latest value of each board that the server has not yet taken.
    std::map<Board, int> _unsent;
    bool _retrying = false;
    float _retryPause = 0;
    CancellationSource _disposed;
};

} // namespace tendrio::game
