/*
 * Turns a tap on a board row into a duel: it checks that a challenge is possible, fetches the
 * row's stored run, and passes it with its rules to the duel session. The session keeps that run
 * in `contest.duelGhost`, and a rematch starts again from there without a fetch. One fetch runs at
 * a time, guarded by `_duelFetchInFlight`.
 */
#include "game/driver/contests/GhostChallenges.h"

#include "game/core/services/AnalyticsVocabulary.h"
#include "game/driver/GameContext.h"
#include "game/driver/boards/BoardsAndProfile.h"
#include "game/driver/contests/DuelSession.h"
#include "game/driver/progress/PlayerProgress.h"
#include "game/ui/root/FenkUIRoot.h"
#include "platform/base/Log.h"

namespace tendrio::game {

GhostChallenges::GhostChallenges(GameContext& game, const PlayerProgress& progress, BoardsAndProfile& boards,
                                 DuelSession& duel)
    : _game(game), _progress(progress), _boards(boards), _duel(duel) {
    game.ui.OnChallenge.Subscribe(*this, &GhostChallenges::OnChallengePlayer);
    game.ui.OnReady.Subscribe(*this, &GhostChallenges::RematchGhostDuel);
    game.ui.SetChallengeEnabled(game.cfg.ghostDuel.enabled && game.cfg.ghostDuel.boardChallenges);
    // The player's own row cannot be challenged, and OnChallengePlayer turns it away as well.
    game.ui.SetSelfChallengeEnabled(false);
}

void GhostChallenges::OnChallengePlayer(const LeaderboardEntry& row) {
    if (row.isSelf || row.id.empty() || !_game.cfg.ghostDuel.enabled || _duelFetchInFlight) return;
    _game.Click(AnalyticsButtons::ChallengeGhost);
    if (!_game.backendReady || !_game.services.Ghosts->Available())
        return _game.ui.SetLeaderboardChallengeStatus("notconnectedpvp", "NOT CONNECTED");
    if (!_boards.profile.AskIfNameless()) FetchGhostOf(row, _progress.SelectedMode());
}

void GhostChallenges::FetchGhostOf(const LeaderboardEntry& row, GameMode mode) {
    const LeaderboardPeriod period = _boards.leaderboards.Period();
    _duelFetchInFlight = true;
    _game.ui.SetLeaderboardChallengeBusy(true);

    // The row is copied because the answer may outlive the caller's reference. The screen is
    // remembered so that an answer can be dropped if the player has moved on.
    const auto onResult = [this, row, mode, period, screen = _game.ui.CurrentScreen()](std::optional<GhostRun> run,
                                                                                       const ErrorText& error) {
        // Cleared before the early returns below, or no further challenge would be accepted. The
        // retry sets it again.
        _duelFetchInFlight = false;
        _game.ui.SetLeaderboardChallengeBusy(false);
        if (_game.ui.CurrentScreen() != screen || _game.RunInProgress()) return;
        if (run && run->IsPlayable()) {
            if (!row.displayName.empty()) run->ownerName = row.displayName;
            return StartGhostDuel(std::move(*run));
        }
        // The boards rank endless runs, so that is the ghost which the row has promised.
        if (!error && mode != GameMode::Endless) return FetchGhostOf(row, GameMode::Endless);
        if (error) {
            _game.ui.SetLeaderboardChallengeStatus(*error);
        } else {
            _game.ui.SetLeaderboardChallengeUnavailable(row.id);
        }
        if (_game.cfg.ghostDuel.debugLogging)
            Log::Info("[Ghosts] no {} run for {}: {}.", NameOf(period), row.displayName, error.value_or("none stored"));
    };
    _game.services.Ghosts->Fetch(row.id, mode, period, WhileAlive(*this, onResult));
}

void GhostChallenges::StartGhostDuel(GhostRun run) {
    if (_boards.profile.TryShowRequiredProfile()) return;
    // The rules are built first because the next line moves `run` away, along with its seed and
    // name.
    const VersusContext rules(run.seed, run.ownerName, _game.cfg.versus.chaseSeconds, true, 0);
    _duel.StartAgainstGhost(std::move(run), rules);

    // The run now lives in the contest, so the log reads it from there.
    const GhostRun& ghost = *_game.contest.duelGhost;
    Log::Info("[Ghosts] duel start vs {}: mode={} seed={} target={} length={:.1f}s samples={} levelChecksum={:08X}",
              ghost.ownerName, NameOf(ghost.mode), ghost.seed, ghost.score, ghost.Duration(), ghost.samples.size(),
              static_cast<std::uint32_t>(_game.sim.InitialLevelChecksum()));
}

void GhostChallenges::RematchGhostDuel() {
    if (!_game.contest.duelGhost) return;
    _game.Click(AnalyticsButtons::ChallengeRematch);
    // The argument is a copy, and it has to be: LeaveMatch resets `contest.duelGhost` while the
    // new duel is being set up.
    StartGhostDuel(*_game.contest.duelGhost);
}

} // namespace tendrio::game
