/*
 * Carries the player's scores from the device to the boards, and passes profile and ranking
 * requests on to the backend. A submit raises the value in the book, `Send` writes it and settles
 * the entry by the outcome, and while something is still owed a timer leads to `SendUnsent`, which
 * sends the whole list again. `_retrying` is set while that timer runs, and callers check it so
 * that there is just one. `Initialize` ties the book to the account before anything owed is sent.
 */
#include "game/services/cloud/FirestoreLeaderboardService.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/core/services/Answer.h"
#include "game/services/cloud/CloudDocuments.h"
#include "game/services/cloud/UntilDisposed.h"
#include "platform/async/Waits.h"
#include "platform/base/Log.h"

namespace tendrio::game {
namespace {

constexpr float FirstRetrySeconds = 2, LongestRetrySeconds = 60;
constexpr int GlobalBoard = ScoreBook::GlobalBoard;

// Without a folder there is no file, and the book then lives in memory only.
std::optional<std::filesystem::path> BookFile(const FenkBackend& fenk) {
    const auto folder = fenk.Folder();
    if (!folder) return std::nullopt;
    return *folder / "scores.json";
}

std::string NameOf(const ScoreBook::Board& board) {
    const auto& [field, week] = board;
    if (week == GlobalBoard) return fmt::format("the {} board", field);
    return fmt::format("the {} board of week {}", field, week);
}

} // namespace

using namespace CloudDocuments;

// The book's file comes from `_fenk`, so `_fenk` must stay declared before `_book` in the class.
FirestoreLeaderboardService::FirestoreLeaderboardService(std::shared_ptr<FenkBackend> fenk)
    : _fenk(std::move(fenk)), _book(BookFile(*_fenk)) {}

void FirestoreLeaderboardService::Initialize(InitializeCallback onDone) {
    _fenk->Initialize(UntilDisposed(*this, InitializeCallback([this, onDone](bool ready, bool hasUsername) {
        if (ready) {
            // The account is adopted first, so that the list sent next is this account's and
            // leaves out what its profile already covers.
            AdoptAccount();
            SendUnsent();
        }
        if (onDone) onDone(ready, hasUsername);
    })));
}

void FirestoreLeaderboardService::AdoptAccount() {
    // This must precede the calls to `Know`, which write into the current account's entries. If
    // the book owes 300 and the profile has 450, the entry becomes 450 and taken, with nothing to
    // send; a booked 500 stays owed.
    _book.UseAccount(_fenk->Uid());
    _book.Know({FieldFor(GameMode::Endless), GlobalBoard}, _fenk->BestEndless());
    _book.Know({FieldFor(GameMode::TimeTrial), GlobalBoard}, _fenk->BestTimeTrial());
    _book.Know({FieldStars, GlobalBoard}, _fenk->BestStars());
}

void FirestoreLeaderboardService::Dispose() {
    // Ending the life drops the wrapped callbacks, but the retry wait is not one of them and needs
    // the token to stop.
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
    // A closed week is turned away before it is booked, as it could only be thrown out again
    // later. If the oldest open week is 12, a score for 11 is answered with false and one for 12
    // goes on.
    if (std::get<1>(board) != GlobalBoard && std::get<1>(board) < FenkWeek::OldestOpen()) {
        Log::Info("[Boards] {} is not sent to {}, which takes no more scores.", value, NameOf(board));
        return Answer(onDone, false);
    }
    // Reading comes before raising, so that the new value is compared with the stored ones. If 800
    // is booked and 500 is submitted, `Raise` gives 800, and that is sent.
    const bool known = _book.TryRead();
    const int owed = _book.Raise(board, std::max(value, 0));
    if (!known) {
        // It waits for the player's own values, which may be higher.
        if (!_retrying) RetryLater();
        // False means only that the value is not on the server yet; it stays booked and goes out
        // once the book can be read.
        return Answer(onDone, false);
    }
    Send(board, owed, UntilDisposed(*this, onDone));
}

void FirestoreLeaderboardService::Send(const Board& board, int value, DoneCallback onDone) {
    using enum FenkBackend::WriteOutcome;
    // The board is captured by value, because the caller's reference may be gone when the answer
    // comes.
    const auto onAnswer = [this, board, value, onDone](FenkBackend::WriteOutcome outcome) {
        // A higher value of the board may have been booked meanwhile; that one stays until it is taken itself.
        if (outcome == Written) {
            // The value goes along so that only the entry that was sent is settled: if 700 was
            // booked while 500 was under way, 700 stays owed. A success also brings the next pause
            // back to its shortest.
            _book.MarkTaken(board, value);
            _retryPause = 0;
        }
        const auto owed = _book.Owed();
        // Only the refused value is given up. If 500 is refused but 700 is now owed, the 700 still
        // gets its own attempt.
        if (outcome == Refused && owed.contains(board) && owed.at(board) == value) {
            Log::Warning("[Boards] The server refuses {} on {} for good, so it is not sent again.", value,
                         NameOf(board));
            _book.Forget(board);
        }
        // The list is read afresh, since the entry may just have been forgotten. Other boards can
        // still be owed after a success, so that arms the timer too.
        if (!_book.Owed().empty() && !_retrying) RetryLater();
        if (onDone) onDone(outcome == Written);
    };
    const auto& [field, week] = board;
    const auto answer = UntilDisposed(*this, FenkBackend::WriteCallback(onAnswer));
    if (week == GlobalBoard) {
        _fenk->SubmitScore(field, value, answer);
    } else {
        _fenk->SubmitWeeklyScore(field, value, week, answer);
    }
}

void FirestoreLeaderboardService::SendUnsent() {
    // While the stored values are unseen, a booked one may be lower than the player's own, so
    // nothing is sent.
    if (!_book.TryRead()) {
        if (!_retrying) RetryLater();
        return;
    }
    // Closed weeks leave the book first, so that they are not sent below.
    CloseOldWeeks();
    // An answer may come at once, and take its board off the list.
    for (const auto& [board, value] : _book.Owed()) Send(board, value, {});
}

void FirestoreLeaderboardService::CloseOldWeeks() {
    // Only values of the current account that the server had not taken come back here; the rest
    // are dropped without a line in the log.
    for (const auto& [board, value] : _book.CloseWeeksBefore(FenkWeek::OldestOpen()))
        Log::Warning("[Boards] {} never reached {}, which takes no more scores.", value, NameOf(board));
}

Task<> FirestoreLeaderboardService::RetryLater() {
    _retrying = true;
    // The pause starts from 0, so it runs 2, 4, 8, 16, 32 and then 60 seconds, where it stays
    // until a write succeeds.
    _retryPause = std::clamp(_retryPause * 2, FirstRetrySeconds, LongestRetrySeconds);
    // A copy is kept in the coroutine, because the service may be destroyed during the wait. The
    // check after the wait must come before any member is touched.
    const CancellationToken disposed = _disposed.Token();
    co_await DelayRealtime(_retryPause, disposed);
    if (disposed.IsCancellationRequested()) co_return;
    // Cleared before sending, or `SendUnsent` and its answers could not arm the next timer.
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
    // The rungs are copied, as the span need not outlive this call.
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
    // The windows are on the current week's board, whereas `FetchTop` and `FetchPlayerRank` by
    // mode use the global one.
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
