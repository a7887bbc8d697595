#pragma once

#include <memory>

#include "game/services/cloud/FenkBackend.h"

namespace tendrio::game {

/// The profile and the boards on the shared backend. It turns modes, tabs and periods into fields and collections, and
/// drops what is answered after Dispose; the requests themselves still complete.
class FirestoreLeaderboardService final : public ILeaderboardService, public Tracked {
public:
    explicit FirestoreLeaderboardService(std::shared_ptr<FenkBackend> fenk) : _fenk(std::move(fenk)) {}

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

    void Dispose() override { EndLife(); }

private:
    void RankWindow(FenkBackend::Side side, GameMode mode, int score, int limit, RowsCallback onResult);

    std::shared_ptr<FenkBackend> _fenk;
};

} // namespace tendrio::game
