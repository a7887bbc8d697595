/*
 * Runs two boards, the leaderboard card and an optional one inside the game-over card, and keeps
 * the last run's results so that the game-over card can be filled again. Rows are not fetched
 * here: opening a board or choosing a tab or period raises OnRequestLeaderboardTab, and rows,
 * loading states and errors come in through calls that go to both boards. Connect must run before
 * taps on either card lead anywhere.
 */
#include "game/ui/root/areas/BoardScreens.h"

#include "game/core/services/AnalyticsVocabulary.h"
#include "game/ui/competition/boards/LeaderboardView.h"
#include "game/ui/root/Stage.h"
#include "game/ui/run/GameOverView.h"
#include "game/ui/run/HudView.h"

namespace tendrio::game {

void BoardScreens::Connect() {
    UiEvents& events = _stage.events;
    GameOverView& gameOver = *_stage.views.gameOver;
    _stage.Relay(gameOver.OnRetry, events.OnRetry);
    _stage.Relay(gameOver.OnMainMenu, events.OnMainMenu);
    _stage.Relay(gameOver.OnOpenLeaderboard, events.OnOpenLeaderboard);
    if (LeaderboardView* board = gameOver.Leaderboard()) {
        board->OnSelectTab.Subscribe(_stage, [this, board](LeaderboardTab tab) { RequestRows(*board, tab); });
        ConnectBoard(*board, AnalyticsScreens::GameOver);
    }

    LeaderboardView& card = *_stage.views.leaderboard;
    _stage.Relay(card.OnBack, events.OnMainMenu);
    // Unlike the game-over board, which only asks for rows, this takes the whole path of opening
    // the card. TrackScreen ignores a name that is already current, so changing tabs does not
    // report the screen again.
    card.OnSelectTab.Subscribe(_stage, [this](LeaderboardTab tab) { ShowLeaderboard(tab); });
    ConnectBoard(card, AnalyticsScreens::Leaderboard);
}

void BoardScreens::ConnectBoard(LeaderboardView& board, const char* source) {
    UiEvents& events = _stage.events;
    // The tab is read from the board when the period is chosen, not when this is connected.
    // RequestRows does the reverse: it is given the tab and reads the period.
    board.OnSelectPeriod.Subscribe(_stage, [&events, &board](LeaderboardPeriod period) {
        events.OnRequestLeaderboardTab.Raise(board.ActiveTab(), period);
    });
    // Relay puts the source after the event's own arguments, so a tab chosen on the game-over
    // board arrives as that tab and then GameOver. It captures the bare pointer, so the text must
    // live as long as the subscription.
    _stage.Relay(board.OnSelectTab, events.OnLeaderboardTab, source);
    _stage.Relay(board.OnSelectPeriod, events.OnLeaderboardPeriod, source);
    _stage.Relay(board.OnEditUsername, events.OnEditUsername, source);
    _stage.Relay(board.OnChallenge, events.OnChallenge);
}

void BoardScreens::RequestRows(const LeaderboardView& board, LeaderboardTab tab) {
    _stage.events.OnRequestLeaderboardTab.Raise(tab, board.ActivePeriod());
}

void BoardScreens::ShowGameOver(GameMode mode, int score, int distance, int stars, int best, bool isNewBest,
                                std::string_view reason) {
    // Stored first, because PresentResults reads only this copy. The reason becomes a string of
    // its own, as the text behind the view may be gone by the time the card is restored.
    _lastResults = RunResults{mode, score, distance, stars, best, isNewBest, std::string(reason)};
    _stage.views.hud->HideSpecialOfferButton();
    PresentResults(true);
    _stage.TrackScreen(AnalyticsScreens::GameOver, Arrival::Automatic);
    // A new run starts on the run tab. The screen is already tracked here, so a handler of the row
    // request sees GameOver as the current screen.
    OpenGameOverBoard(LeaderboardTab::Run);
}

void BoardScreens::RestoreGameOver() {
    PresentResults(false);
    _stage.TrackScreen(AnalyticsScreens::GameOver, Arrival::Asked);
    // No tab is given, so the board stays on the one the player left it on.
    OpenGameOverBoard(std::nullopt);
}

void BoardScreens::PresentResults(bool animate) {
    GameOverView& card = *_stage.views.gameOver;
    // Needs an earlier ShowGameOver; before that the optional is empty and must not be
    // dereferenced.
    const RunResults& run = *_lastResults;
    _stage.Show(card, {.height = GameOverView::CardHeight, .frameless = GameOverView::CardFrameless});
    card.Populate(run.mode, run.score, run.distance, run.stars, run.best, run.isNewBest, run.reason, animate);
}

void BoardScreens::OpenGameOverBoard(std::optional<LeaderboardTab> tab) {
    LeaderboardView* board = _stage.views.gameOver->Leaderboard();
    if (!board) return;
    board->Show(tab.value_or(board->ActiveTab()));
    // The tab is read back after Show, so the request names the one the board is really on.
    RequestRows(*board, board->ActiveTab());
}

void BoardScreens::ShowLeaderboard(LeaderboardTab tab) {
    LeaderboardView& card = *_stage.views.leaderboard;
    _stage.Show(card, {.height = LeaderboardView::CardHeight, .frameless = LeaderboardView::CardFrameless});
    card.Show(tab);
    _stage.TrackScreen(AnalyticsScreens::Leaderboard, Arrival::Asked);
    RequestRows(card, tab);
}

// The leaderboard route copies the active tab now, so a later change of tab does not alter where
// it leads. The game-over route copies nothing and uses the results and tab held when it is
// called. Test the result before calling it, since an empty std::function throws.
std::function<void()> BoardScreens::CaptureReturnRoute() {
    if (_stage.CurrentScreen() == AnalyticsScreens::Leaderboard)
        return [this, tab = _stage.views.leaderboard->ActiveTab()] { ShowLeaderboard(tab); };
    if (_stage.CurrentScreen() == AnalyticsScreens::GameOver) return [this] { RestoreGameOver(); };
    return {};
}

// The game-over board is skipped when its card has none. Each call is made before this returns,
// which is why the callers' lambdas can capture their arguments by reference.
void BoardScreens::ForEachLeaderboard(const std::function<void(LeaderboardView&)>& apply) {
    apply(*_stage.views.leaderboard);
    if (LeaderboardView* board = _stage.views.gameOver->Leaderboard()) apply(*board);
}

void BoardScreens::SetLeaderboardLoading(LeaderboardTab tab, LeaderboardPeriod period) {
    ForEachLeaderboard([&](LeaderboardView& board) { board.SetLoading(tab, period); });
}

void BoardScreens::RefreshLeaderboard(LeaderboardTab tab, LeaderboardPeriod period,
                                      const std::optional<std::string>& error) {
    ForEachLeaderboard([&](LeaderboardView& board) { board.Refresh(tab, period, error); });
}

void BoardScreens::SetLeaderboardRows(LeaderboardTab tab, LeaderboardPeriod period,
                                      std::shared_ptr<const std::vector<LeaderboardEntry>> rows) {
    // The lambda can run twice, so rows must not be moved from: the second board would receive
    // null.
    ForEachLeaderboard([&](LeaderboardView& board) { board.SetRows(tab, period, rows); });
}

void BoardScreens::SetChallengeEnabled(bool enabled) {
    ForEachLeaderboard([&](LeaderboardView& board) { board.SetChallengeEnabled(enabled); });
}

void BoardScreens::SetSelfChallengeEnabled(bool enabled) {
    ForEachLeaderboard([&](LeaderboardView& board) { board.SetSelfChallengeEnabled(enabled); });
}

void BoardScreens::SetLeaderboardChallengeBusy(bool busy) {
    ForEachLeaderboard([&](LeaderboardView& board) { board.SetChallengeBusy(busy); });
}

void BoardScreens::SetLeaderboardChallengeStatus(std::string_view message, std::string_view fallback) {
    ForEachLeaderboard([&](LeaderboardView& board) { board.SetChallengeStatus(message, fallback); });
}

void BoardScreens::SetLeaderboardChallengeUnavailable(std::string_view uid) {
    ForEachLeaderboard([&](LeaderboardView& board) { board.SetChallengeUnavailable(uid); });
}

} // namespace tendrio::game
