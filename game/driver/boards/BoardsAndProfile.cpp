/*
 * Passes outside events on to the boards, the rivals and the profile prompt, so that an accepted
 * score, a new mode or a backend that has come up refreshes what depends on it.
 */
#include "game/driver/boards/BoardsAndProfile.h"

#include "game/core/services/AnalyticsVocabulary.h"
#include "game/driver/GameContext.h"
#include "game/driver/progress/PlayerProgress.h"
#include "game/ui/root/FenkUIRoot.h"

namespace tendrio::game {

// `leaderboards` is declared ahead of `profile`, so it exists when `profile` is given it.
BoardsAndProfile::BoardsAndProfile(GameContext& game, IRunFlow& flow, PlayerProgress& progress, RunEffects& effects)
    : leaderboards(game, progress),
      rivals(game, progress, effects),
      profile(game, flow, progress, leaderboards),
      _game(game) {
    progress.ScoreAccepted.Subscribe(*this, &BoardsAndProfile::OnScoreAccepted);
}

void BoardsAndProfile::OnBackendReady() {
    leaderboards.RefreshLeaderboard();
    rivals.RefreshRivals(true);
    // The card's name outlasts it, into the run that a retry starts.
    if (_game.ui.CurrentScreen() == AnalyticsScreens::GameOver && !_game.RunInProgress())
        profile.TryShowRequiredProfile();
}

void BoardsAndProfile::OnModeSelected() {
    leaderboards.RefreshLeaderboard();
    rivals.RefreshRivals(false);
}

void BoardsAndProfile::OnScoreAccepted(LeaderboardPeriod period) {
    leaderboards.RefreshLeaderboardTab(LeaderboardTab::Run, period);
    // Accepting a global score refreshes the rivals too; a weekly one refreshes only its board.
    if (period == LeaderboardPeriod::Global) rivals.RefreshRivals(true);
}

} // namespace tendrio::game
