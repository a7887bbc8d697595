/*
 * Samples the hero's run while it is played and turns the samples into a ghost for the boards.
 * ResetGhostRecording decides whether a run is recorded, Tick fills the track, and BuildGhostRun
 * copies that track together with the simulation's seed, mode and tuning, so it has to be called
 * while the simulation still holds the same run. Publishing is answered later through callbacks,
 * which is why they carry what they need by value.
 */
#include "game/driver/progress/OwnGhost.h"

#include "game/core/services/FenkWeek.h"
#include "game/driver/GameContext.h"
#include "platform/base/Log.h"

namespace tendrio::game {
namespace {

constexpr int LeastSampleHz = 2;
constexpr int MostSampleHz = 30;
/// The sample of the hero's end comes at least this long after the one before.
constexpr float ClosingGap = 0.01f;

} // namespace

OwnGhost::OwnGhost(GameContext& game) : _game(game) {
    _runTrack.reserve(GhostRun::MaxSamples);
}

// A configured rate of 60 becomes 30 and one of 0 becomes 2. The recorder and the built run both
// take the rate from here, so that the run states the rate it was sampled at.
int OwnGhost::SampleHz() const {
    return Clamp(_game.cfg.ghostDuel.sampleHz, LeastSampleHz, MostSampleHz);
}

void OwnGhost::ResetGhostRecording() {
    _runTrack.clear();
    _runRecorder.reset();
    if (_game.cfg.ghostDuel.enabled && !_game.run.tutorial && !_game.challenge && !_game.InChallengerRace())
        _runRecorder.emplace(SampleHz());
}

void OwnGhost::Tick(float dt) {
    if (!_game.IsPlaying()) return;
    float& elapsed = _game.run.elapsed;
    if (!_game.InVersus()) elapsed += dt;
    // A full track takes no more samples and so stays within the space reserved for it, while the
    // clock above runs on.
    if (_runRecorder && std::ssize(_runTrack) < GhostRun::MaxSamples && _runRecorder->ShouldSample(elapsed))
        _runTrack.push_back(CaptureGhostSample(_game.sim, elapsed, true));
}

std::optional<GhostRun> OwnGhost::BuildGhostRun(int finalScore) const {
    const ILeaderboardService& account = *_game.services.Leaderboard;
    if (!_game.services.Ghosts->Available() || !account.HasUsername()) return std::nullopt;

    GhostRun run{
        .ownerUid = account.Uid(),
        .ownerName = account.Username(),
        .seed = _game.sim.RunSeed(),
        .mode = _game.sim.Mode,
        .score = finalScore,
        .sampleHz = SampleHz(),
        .pickupsPerSet = _game.run.tuning.pickupsPerSet,
        .shieldInvincibleSeconds = _game.run.tuning.shieldInvincibleSeconds,
        .difficulty = _game.run.tuning.difficulty,
        .samples = _runTrack,
    };
    if (!run.IsPlayable()) return std::nullopt;
    // With a duration of 12.5 s and an elapsed time of 12.505 s, the closing sample is stamped
    // 12.51 s, so that time still moves forward from the sample before it.
    run.samples.push_back(
        CaptureGhostSample(_game.sim, std::max(_game.run.elapsed, run.Duration() + ClosingGap), false));
    return run;
}

void OwnGhost::PublishWhereTheBoardsHaveNone(int finalScore, bool newBest) {
    const GameMode mode = _game.sim.Mode;
    const bool globalHasNone = !newBest && !_game.services.Ghosts->HasPublished(mode);
    // A best of an earlier week is cleared by this run's booking, and this run's own ghost then goes with its score.
    const ISaveService& save = *_game.services.Save;
    const int week = FenkWeek::Current();
    // With a weekly best of 900 and no ghost saved for this week, a run of 700 qualifies: 900 is
    // sent as the score and the run of 700 becomes the ghost. A run of 950 does not, since its own
    // score brings its own ghost.
    const bool weeklyHasNone = mode == GameMode::Endless && save.WeeklyWeekIndex() == week &&
                               finalScore <= save.WeeklyBest() && save.GhostWeekIndex() != week;
    if (!globalHasNone && !weeklyHasNone) return;
    const std::optional<GhostRun> run = BuildGhostRun(finalScore);
    if (!run) return;

    if (globalHasNone) PublishGhostRun(run, LeaderboardPeriod::Global);
    if (!weeklyHasNone || !_game.CanSubmit()) return;
    // The week's row takes the ghost's flag only once it is there, so the best that it stands beside is sent first.
    const auto onDone = [this, run](bool ok) {
        if (ok) PublishGhostRun(run, LeaderboardPeriod::Weekly);
    };
    _game.services.Leaderboard->SubmitWeeklyScore(mode, save.WeeklyBest(), week, WhileAlive(*this, onDone));
}

void OwnGhost::PublishGhostRun(const std::optional<GhostRun>& run, LeaderboardPeriod period) {
    if (!run) return;
    const bool debug = _game.cfg.ghostDuel.debugLogging;
    if (debug) {
        Log::Info("[Ghosts] publishing {} samples, seed {}, {:.1f}s, score {} ({}, {}).", run->samples.size(),
                  run->seed, run->Duration(), run->score, NameOf(run->mode), NameOf(period));
    }
    const auto onDone = [this, period, debug](bool ok) {
        if (debug) Log::Info("[Ghosts] publish {} {}.", NameOf(period), ok ? "succeeded" : "failed");
        // Noted only after a success, so that a failed publish leaves the week open for a later
        // run's ghost.
        if (ok && period == LeaderboardPeriod::Weekly) _game.services.Save->SetGhostWeekIndex(FenkWeek::Current());
    };
    _game.services.Ghosts->Publish(*run, period, WhileAlive(*this, onDone));
}

} // namespace tendrio::game
