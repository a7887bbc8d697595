/*
 * Fetches a board, fits the player's own row into it and hands the result to the UI. A request
 * goes from `RefreshLeaderboardTab` to `OnTopFetched`, which may need a second fetch for the
 * player's rank, and ends in `Present`. `Present` alone replaces a board's cached rows, so a
 * failed fetch leaves the last good ones in place. The cached lists are shared with the screens,
 * so a change of profile can be written into them without another fetch.
 */
#include "game/driver/boards/Leaderboards.h"

#include "game/core/services/AnalyticsVocabulary.h"
#include "game/core/services/FenkWeek.h"
#include "game/driver/GameContext.h"
#include "game/driver/progress/PlayerProgress.h"
#include "game/ui/root/FenkUIRoot.h"
#include "kit/audio/AudioManager.h"
#include "platform/base/Format.h"

namespace tendrio::game {
namespace {

constexpr int BoardSize = 100;

// An unfinished service is still loading. A finished one tells a failure apart from plainly being
// offline by whether it kept an error.
const char* WhyNotReady(const ILeaderboardService& service) {
    if (!service.Finished()) return "loadingrankings";
    return service.LastError() ? "cantreachserver" : "offline";
}

std::vector<LeaderboardEntry> MockRows(LeaderboardTab tab) {
    std::vector<LeaderboardEntry> rows(BoardSize);
    for (int index = 0; LeaderboardEntry & row : rows) {
        row.id = Format("dummy_{0}", index);
        row.value = tab == LeaderboardTab::Run ? 100'000 - 100 * index : 500 - 5 * index;
        // The index goes up here, so ids count from 0 and ranks from 1. The first run row is
        // `dummy_0`, rank 1, with 100,000; the last is `dummy_99`, rank 100, with 90,100.
        row.rank = ++index;
        row.displayName = Format("Dummy Player {0}", row.rank);
    }
    return rows;
}

} // namespace

Leaderboards::Leaderboards(GameContext& game, PlayerProgress& progress) : _game(game), _progress(progress) {
    // The two handlers that use this only report and click; the rows come through
    // `OnRequestLeaderboardTab`. Each handler keeps its own copy, as this local is gone when they
    // run.
    const auto reportChoice = [this](std::string_view button, std::string_view source) {
        _game.Analytics().ButtonClick(button, source);
        AudioManager::Trigger(GameContext::ClickSound);
    };
    game.ui.OnRequestLeaderboardTab.Subscribe(*this, &Leaderboards::RefreshLeaderboardTab);
    game.ui.OnLeaderboardTab.Subscribe(*this, [reportChoice](LeaderboardTab tab, const std::string& source) {
        reportChoice(AnalyticsButtons::ForTab(tab), source);
    });
    game.ui.OnLeaderboardPeriod.Subscribe(*this, [reportChoice](LeaderboardPeriod period, const std::string& source) {
        reportChoice(AnalyticsButtons::ForPeriod(period), source);
    });
}

void Leaderboards::RefreshLeaderboardTab(LeaderboardTab tab, LeaderboardPeriod period) {
    ILeaderboardService& service = *_game.services.Leaderboard;
    // Stored even if the backend is not ready, so that the refresh on its arrival asks for the
    // period the player last looked at.
    _lbPeriod = period;
    if (!_game.backendReady) return _game.ui.RefreshLeaderboard(tab, period, WhyNotReady(service));

    const auto cached = _lbTabCache.find({tab, period});
    // The loading state shows only where there are no rows to keep on the screen.
    if (cached == _lbTabCache.end() || cached->second->empty()) _game.ui.SetLeaderboardLoading(tab, period);
    const auto onResult = [this, tab, period](const auto& records, const ErrorText& error) {
        if (!records) return _game.ui.RefreshLeaderboard(tab, period, error.value_or("genericfailure"));
        OnTopFetched({tab, period}, *records);
    };
    service.FetchTop(tab, period, BoardSize, WhileAlive(*this, onResult));
}

void Leaderboards::OnTopFetched(Board board, const ILeaderboardService::Rows& records) {
    ILeaderboardService& service = *_game.services.Leaderboard;
    const bool mock = _game.cfg.leaderboard.mockForTesting;
    const Rows top = mock ? MockRows(board.first) : RowsOf(records);
    const int myValue = MyValueFor(board);
    // A player without a name or a value gets no row, and one who is in the fetched rows already
    // must not appear twice.
    if (!service.HasUsername() || myValue <= 0 || std::ranges::any_of(top, &LeaderboardEntry::isSelf))
        return Present(board, top);
    // The player's own value may not have reached the board yet; where it falls among the rows, it is shown there.
    const auto place =
        std::ranges::count_if(top, [myValue](const LeaderboardEntry& row) { return row.value > myValue; });
    // If the board has room, or some row is not above the player, the place is known without
    // asking. Only a full board of greater values needs the rank fetched.
    if (!mock && (place < std::ssize(top) || std::ssize(top) < BoardSize))
        return Present(board, WithOwnRow(board, top, static_cast<std::size_t>(place), myValue));

    // The rows are captured by value, because the answer comes after this method has returned.
    const auto onRank = [this, board, top, myValue, mock](int rank, const ErrorText&) {
        Rows rows = top;
        if (mock || rank > BoardSize) {
            LeaderboardEntry& own = rows.emplace_back();
            own.value = myValue;
            // The mock rows take ranks 1 to 100, so a fetched rank of 7 is shown as 107. Real
            // ranks above 100 are shown as they are.
            own.rank = SaturatingAdd(rank, mock ? BoardSize : 0);
            own.hasGhost = SelfHasGhost(board);
            MarkAsSelf(own);
        }
        Present(board, std::move(rows));
    };
    service.FetchPlayerRank(board.first, board.second, myValue, WhileAlive(*this, onRank));
}

Leaderboards::Rows Leaderboards::WithOwnRow(Board board, Rows rows, std::size_t place, int myValue) const {
    LeaderboardEntry own{.value = myValue, .hasGhost = SelfHasGhost(board)};
    MarkAsSelf(own);
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(place), std::move(own));
    // On a full board the caller passes a place below 100, so the row that drops out is another's.
    // All rows are then numbered anew, since those below the insertion moved down by one.
    if (rows.size() > BoardSize) rows.pop_back();
    for (int rank = 1; LeaderboardEntry & row : rows) row.rank = rank++;
    return rows;
}

Leaderboards::Rows Leaderboards::RowsOf(const ILeaderboardService::Rows& records) const {
    const std::string uid = _game.services.Leaderboard->Uid();
    Rows rows;
    for (const LeaderboardRecord& record : records) {
        rows.push_back({.id = record.uid,
                        .displayName = record.name,
                        .countryCode = record.countryCode,
                        .value = record.value,
                        .rank = static_cast<int>(rows.size()) + 1,
                        .hasGhost = record.hasGhost});
        // The account's present name and country replace the fetched ones, so a recent change
        // shows even if the board still has the old.
        if (!uid.empty() && record.uid == uid) MarkAsSelf(rows.back());
    }
    return rows;
}

void Leaderboards::MarkAsSelf(LeaderboardEntry& row) const {
    const ILeaderboardService& account = *_game.services.Leaderboard;
    row.id = account.Uid();
    row.displayName = account.Username();
    row.countryCode = account.CountryCode();
    row.isSelf = row.canEditProfile = true;
}

int Leaderboards::MyValueFor(Board board) {
    const ISaveService& save = *_game.services.Save;
    const bool stars = board.first == LeaderboardTab::Stars;
    if (board.second == LeaderboardPeriod::Global)
        return stars ? save.TotalStars() : _progress.CurrentBest(GameMode::Endless);
    // Rolling over first keeps the values of a past week off this week's board. As this can change
    // the save, the method is not const.
    _progress.RollOverWeeklySaveIfNeeded();
    return stars ? save.WeeklyStars() : save.WeeklyBest();
}

bool Leaderboards::SelfHasGhost(Board board) const {
    if (board.first == LeaderboardTab::Stars) return false;
    if (board.second == LeaderboardPeriod::Global) return _game.services.Ghosts->HasPublished(GameMode::Endless);
    // The weekly ghost counts only if the week saved with it is the current one.
    return _game.services.Save->GhostWeekIndex() == FenkWeek::Current();
}

void Leaderboards::Present(Board board, Rows rows) {
    // Puts a new list in the cache instead of changing the old one, then gives the UI that same
    // list, so that later profile edits reach the screen.
    const auto& cached = _lbTabCache[board] = std::make_shared<Rows>(std::move(rows));
    _game.ui.SetLeaderboardRows(board.first, board.second, cached);
    _game.ui.RefreshLeaderboard(board.first, board.second, std::nullopt);
}

void Leaderboards::UpdateSelfProfileInCachedRows() {
    for (const auto& [board, rows] : _lbTabCache) {
        for (LeaderboardEntry& row : *rows) {
            if (row.isSelf) MarkAsSelf(row);
        }
    }
}

} // namespace tendrio::game
