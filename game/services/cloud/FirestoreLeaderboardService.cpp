#include "game/services/cloud/FirestoreLeaderboardService.h"

#include <algorithm>

#include "game/services/cloud/CloudDocuments.h"
#include "game/services/cloud/UntilDisposed.h"
#include "platform/async/Waits.h"

namespace tendrio::game {
namespace {

constexpr float FirstRetrySeconds = 2, LongestRetrySeconds = 60;
constexpr int GlobalBoard = -1;

} // namespace

using namespace CloudDocuments;

void FirestoreLeaderboardService::Initialize(InitializeCallback onDone) {
    _fenk->Initialize(UntilDisposed(*this, InitializeCallback([this, onDone](bool ready, bool hasUsername) {
        if (ready) SendUnsent();
        if (onDone) onDone(ready, hasUsername);
    })));
}

void FirestoreLeaderboardService::Dispose() {
    _disposed.Cancel();
    EndLife();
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
    Submit({FieldFor(mode), GlobalBoard}, value, std::move(onDone));
}

void FirestoreLeaderboardService::SubmitStars(int totalStars, DoneCallback onDone) {
    Submit({FieldStars, GlobalBoard}, totalStars, std::move(onDone));
}

void FirestoreLeaderboardService::SubmitWeeklyScore(GameMode mode, int value, int weekIndex, DoneCallback onDone) {
    Submit({FieldFor(mode), weekIndex}, value, std::move(onDone));
}

void FirestoreLeaderboardService::SubmitWeeklyStars(int weeklyStars, int weekIndex, DoneCallback onDone) {
    Submit({FieldStars, weekIndex}, weeklyStars, std::move(onDone));
}

void FirestoreLeaderboardService::Submit(Board board, int value, DoneCallback onDone) {
    _unsent[board] = value;
    Send(board, value, UntilDisposed(*this, onDone));
}

void FirestoreLeaderboardService::Send(const Board& board, int value, DoneCallback onDone) {
    const auto onAnswer = [this, board, value, onDone](bool ok) {
        const auto unsent = _unsent.find(board);
        // A later value of the board may have been submitted meanwhile; that one stays until it is taken itself.
        if (ok && unsent != _unsent.end() && unsent->second == value) _unsent.erase(unsent);
        if (ok) _retryPause = 0;
        if (!_unsent.empty() && !_retrying) RetryLater();
        if (onDone) onDone(ok);
    };
    const auto& [field, week] = board;
    if (week == GlobalBoard) {
        _fenk->SubmitScore(field, value, UntilDisposed(*this, DoneCallback(onAnswer)));
    } else {
        _fenk->SubmitWeeklyScore(field, value, week, UntilDisposed(*this, DoneCallback(onAnswer)));
    }
}

void FirestoreLeaderboardService::SendUnsent() {
    // An answer may come at once, and take its board off the list.
    const std::map<Board, int> unsent = _unsent;
    for (const auto& [board, value] : unsent) Send(board, value, {});
}

Task<> FirestoreLeaderboardService::RetryLater() {
    _retrying = true;
    _retryPause = std::clamp(_retryPause * 2, FirstRetrySeconds, LongestRetrySeconds);
    const CancellationToken disposed = _disposed.Token();
    co_await DelayRealtime(_retryPause, disposed);
    if (disposed.IsCancellationRequested()) co_return;
    _retrying = false;
    SendUnsent();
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
