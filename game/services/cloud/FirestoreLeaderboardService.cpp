#include "game/services/cloud/FirestoreLeaderboardService.h"

#include "game/services/cloud/CloudDocuments.h"
#include "game/services/cloud/UntilDisposed.h"

namespace tendrio::game {

using namespace CloudDocuments;

void FirestoreLeaderboardService::Initialize(InitializeCallback onDone) {
    _fenk->Initialize(UntilDisposed(*this, onDone));
}

void FirestoreLeaderboardService::ClaimUsername(std::string_view raw, ProfileCallback onResult) {
    _fenk->ClaimUsername(std::string(raw), UntilDisposed(*this, onResult));
}

void FirestoreLeaderboardService::FinalizeProfile(std::string_view raw, std::string_view countryCode,
                                                  ProfileCallback onResult) {
    _fenk->FinalizeProfile(std::string(raw), std::string(countryCode), UntilDisposed(*this, onResult));
}

void FirestoreLeaderboardService::UpdateProfile(std::string_view raw, std::string_view countryCode,
                                                ProfileCallback onResult) {
    FinalizeProfile(raw, countryCode, std::move(onResult));
}

void FirestoreLeaderboardService::SubmitScore(GameMode mode, int value, DoneCallback onDone) {
    _fenk->SubmitScore(FieldFor(mode), value, UntilDisposed(*this, onDone));
}

void FirestoreLeaderboardService::SubmitStars(int totalStars, DoneCallback onDone) {
    _fenk->SubmitScore(FieldStars, totalStars, UntilDisposed(*this, onDone));
}

void FirestoreLeaderboardService::SubmitWeeklyScore(GameMode mode, int value, int weekIndex, DoneCallback onDone) {
    _fenk->SubmitWeeklyScore(FieldFor(mode), value, weekIndex, UntilDisposed(*this, onDone));
}

void FirestoreLeaderboardService::SubmitWeeklyStars(int weeklyStars, int weekIndex, DoneCallback onDone) {
    _fenk->SubmitWeeklyScore(FieldStars, weeklyStars, weekIndex, UntilDisposed(*this, onDone));
}

int FirestoreLeaderboardService::GetBestScoreFromBackend(GameMode mode) const {
    return mode == GameMode::TimeTrial ? _fenk->BestTimeTrial() : _fenk->BestEndless();
}

void FirestoreLeaderboardService::FetchTop(GameMode mode, int limit, RowsCallback onResult) {
    _fenk->FetchTopFrom(GlobalScores, FieldFor(mode), limit, UntilDisposed(*this, onResult));
}

void FirestoreLeaderboardService::FetchTop(LeaderboardTab tab, LeaderboardPeriod period, int limit,
                                           RowsCallback onResult) {
    _fenk->FetchTopFrom(BoardOf(period), FieldFor(tab), limit, UntilDisposed(*this, onResult));
}

void FirestoreLeaderboardService::FetchRivals(GameMode mode, std::span<const int> rungs, RowsCallback onResult) {
    _fenk->FetchNearestAbove(FieldFor(mode), {rungs.begin(), rungs.end()}, UntilDisposed(*this, onResult));
}

void FirestoreLeaderboardService::FetchRankWindowAbove(GameMode mode, int score, int limit, RowsCallback onResult) {
    RankWindow(FenkBackend::Side::Above, mode, score, limit, std::move(onResult));
}

void FirestoreLeaderboardService::FetchRankWindowBelow(GameMode mode, int score, int limit, RowsCallback onResult) {
    RankWindow(FenkBackend::Side::Below, mode, score, limit, std::move(onResult));
}

void FirestoreLeaderboardService::RankWindow(FenkBackend::Side side, GameMode mode, int score, int limit,
                                             RowsCallback onResult) {
    _fenk->FetchRankWindow(FieldFor(mode), score, limit, FenkWeek::Current(), side, UntilDisposed(*this, onResult));
}

void FirestoreLeaderboardService::FetchPlayerRank(GameMode mode, int score, RankCallback onResult) {
    _fenk->FetchPlayerRankFrom(GlobalScores, FieldFor(mode), score, UntilDisposed(*this, onResult));
}

void FirestoreLeaderboardService::FetchPlayerRank(LeaderboardTab tab, LeaderboardPeriod period, int score,
                                                  RankCallback onResult) {
    _fenk->FetchPlayerRankFrom(BoardOf(period), FieldFor(tab), score, UntilDisposed(*this, onResult));
}

} // namespace tendrio::game
