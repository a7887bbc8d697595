/*
 * Runs a duel by keeping three things in step: the rules in `contest.versus`, the opponent's track
 * in `_ghost`, and the simulation. A start method sets these up and then starts the mode; from
 * then on TickVersus moves the run's clock, the peer link and the replay. Replays and live peers
 * both report their end through OnOpponentFinished, while the player's own end comes in through
 * EndVersusRun. `_recorder` exists only in a round against a peer, and its presence is the test
 * for one.
 */
#include "game/driver/contests/DuelSession.h"

#include "game/driver/GameContext.h"
#include "game/driver/IRunFlow.h"
#include "game/driver/effects/EffectColors.h"
#include "game/driver/effects/RunEffects.h"
#include "game/ui/kit/Loc.h"
#include "game/ui/root/FenkUIRoot.h"
#include "platform/async/Time.h"
#include "platform/base/Log.h"

namespace tendrio::game {

DuelSession::DuelSession(GameContext& game, IRunFlow& flow, RunEffects& effects)
    : _game(game), _flow(flow), _effects(effects) {
    // These subscriptions are made once and not per round, so the handlers themselves check
    // whether a round is on.
    game.services.Match->OnOpponentProgress.Subscribe(*this, &DuelSession::OnOpponentProgress);
    game.services.Match->OnOpponentFinished.Subscribe(*this, &DuelSession::OnOpponentFinished);
}

// Starting and leaving

void DuelSession::StartAgainstGhost(GhostRun run, VersusContext rules) {
    // This comes first because it clears the seed, the rules and the stored ghost, which are all
    // set again below.
    LeaveMatch();
    Prepare(std::move(rules));
    // Loaded after Prepare, which clears the track, and before `run` is moved into the contest
    // below.
    _ghost.LoadReplay(run.samples);
    _game.sim.SetRunSeed(run.seed);
    // A stored run's mode may be any number.
    const GameMode mode = GameModes::Timed(run.mode) ? GameMode::TimeTrial : GameMode::Endless;
    _game.contest.duelGhost = std::move(run);
    _flow.StartMode(mode);
}

void DuelSession::StartAgainstBot(VersusContext rules) {
    LeaveMatch();
    // The target is read before `rules` is moved from, and stored after LeaveMatch, which would
    // have reset it.
    _game.contest.botTarget = rules.Target();
    Prepare(std::move(rules));
    _flow.StartMode(GameMode::Endless);
}

void DuelSession::StartAgainstPeer(VersusContext rules, GameMode mode) {
    // LeaveMatch is not called here, as it would leave the very room that this round is played in.
    _game.sim.SetRunSeed(rules.Seed());
    Prepare(std::move(rules));
    _recorder.emplace(_game.cfg.versus.sampleHz);
    // IsPlausible measures the peer's timestamps against this moment.
    _roundStartedAt = Time::Realtime();
    _versusFingerprintWarned = false;
    _flow.StartMode(mode);
}

// Gives the track and score a clean start for a new opponent. Samples must be loaded after it, or
// they are cleared again.
void DuelSession::Prepare(VersusContext rules) {
    _ghost.Clear();
    _ghost.SetName(rules.OpponentName());
    _opponentScore = 0;
    _game.contest.versus = std::move(rules);
}

void DuelSession::LeaveMatch() {
    if (_game.services.Match->InMatch()) _game.services.Match->Leave();
    _game.contest.versus.reset();
    _game.contest.duelGhost.reset();
    _game.contest.botTarget.reset();
    _game.sim.ClearRunSeed();
    _recorder.reset();
    _ghost.Clear();
}

// Running

bool DuelSession::HasLiveOpponent() const {
    return _recorder.has_value();
}

float DuelSession::GhostPlaybackTime() const {
    return _game.run.elapsed - _ghost.Delay();
}

void DuelSession::TickVersus(float dt) {
    auto& versus = _game.contest.versus;
    if (!versus) return;
    // After the player's own run is over, the clock must still advance while they watch, or the
    // opponent's playback would stand still.
    const bool spectating = _game.sim.State == GameState::GameOver && versus->Phase() == VersusPhase::Spectating;
    if (!spectating && !_game.IsPlaying()) return;

    _game.run.elapsed += dt;
    if (HasLiveOpponent()) TickPeer(dt);
    if (spectating) {
        // The track may have no sample for this moment, and then the camera is left where it is.
        if (const auto sample = _ghost.Sample(GhostPlaybackTime())) _game.sim.SpectateFollow(sample->y, dt);
    } else if (versus->Tick(dt, _game.Score())) {
        _game.sim.EndRun(RunEndReason::Versus);
    }
    if (_game.contest.duelGhost) TickReplay();
}

void DuelSession::TickPeer(float dt) {
    _game.services.Match->Tick(dt);
    // Nothing is sent while spectating; the player's last word is the final score from
    // EndVersusRun.
    if (_game.IsPlaying() && _recorder->ShouldSample(_game.run.elapsed)) PublishProgress();
}

void DuelSession::TickReplay() {
    const GhostRun& run = *_game.contest.duelGhost;
    // Once the ghost is marked dead or the duel is decided there is nothing to replay, so the end
    // of the run is not reported on each later step.
    if (_ghost.IsDead() || _game.contest.versus->IsOver()) return;
    if (_game.run.elapsed < run.Duration()) {
        // The score is read at the undelayed elapsed time, unlike the position that is followed at
        // GhostPlaybackTime.
        _opponentScore = _ghost.Sample(_game.run.elapsed)->score;
        return;
    }
    if (_game.cfg.ghostDuel.debugLogging)
        Log::Info("[Ghosts] {}'s run ended at {:.1f}s, score {}.", run.ownerName, run.Duration(), run.score);
    // From here a replay that has run out is judged exactly like a peer who finished.
    OnOpponentFinished(run.score, false);
}

// A live peer

void DuelSession::PublishProgress() {
    const GhostSample hero = CaptureGhostSample(_game.sim, _game.run.elapsed, true);
    _game.services.Match->PublishProgress({.t = hero.t,
                                           .x = hero.x,
                                           .y = hero.y,
                                           .score = hero.score,
                                           .alive = true,
                                           .attached = hero.attached,
                                           .anchorId = hero.anchorId,
                                           .ax = hero.ax,
                                           .ay = hero.ay,
                                           .fingerprint = _game.sim.InitialLevelChecksum()});
}

void DuelSession::OnOpponentProgress(const MatchProgress& p) {
    // A message that arrives when no live round is on is dropped, and so is one that fails the
    // plausibility check, before it can touch the score or the track.
    if (!HasLiveOpponent() || !IsPlausible(p)) return;
    _opponentScore = p.score;
    _ghost.Add({p.t, p.x, p.y, p.score, p.alive, p.attached, p.anchorId, p.ax, p.ay}, _game.run.elapsed);
    CheckFingerprint(p.fingerprint);
}

/// The camera follows a peer, and the level is generated all the way down to it.
bool DuelSession::IsPlausible(const MatchProgress& p) const {
    constexpr float ClockSlackSeconds = 10;
    constexpr float UnreachableSpeed = 3000;
    // This is the only check that `x`, `ax` and `ay` get; the ones below look at time and height
    // alone.
    for (const float number : {p.t, p.x, p.y, p.ax, p.ay}) {
        if (!std::isfinite(number)) return false;
    }
    // At time 0 the record is only cleared for the round, and still holds the last round's place.
    if (p.t <= 0 || p.t > Time::Realtime() - _roundStartedAt + ClockSlackSeconds) return false;
    // The allowed distance grows with the peer's own time. At a speed of 3000 and `t` of 2, `y`
    // may lie up to ViewH + 6000 from the start.
    const float speed = std::max(UnreachableSpeed, 2 * _game.cfg.starMode.speed);
    return std::abs(p.y - _game.sim.player.startY) <= ViewH + speed * p.t;
}

void DuelSession::CheckFingerprint(int theirs) {
    const int ours = _game.sim.InitialLevelChecksum();
    // A checksum of 0 is not compared. The exchange comes last in the condition, so the flag is
    // set only by a real mismatch, and the error is logged once a round until StartAgainstPeer
    // clears it.
    if (theirs == 0 || theirs == ours || std::exchange(_versusFingerprintWarned, true)) return;
    Log::Error(
        "[Versus] LEVEL DESYNC: ours {:08X}, theirs {:08X}. Same seed should mean the same level. Check both phones "
        "are on the same build and that the room seed matches (see the [Versus] round-start log).",
        static_cast<std::uint32_t>(ours), static_cast<std::uint32_t>(theirs));
}

// The verdict

void DuelSession::OnOpponentFinished(int finalScore, bool disconnected) {
    auto& versus = _game.contest.versus;
    // A finish that comes after the verdict, or with no duel on, changes nothing.
    if (!versus || versus->IsOver()) return;
    _opponentScore = std::max(0, finalScore);
    // Marked before the verdict is asked for, because the result screen takes the opponent's final
    // score from the track.
    _ghost.MarkDead(_opponentScore);

    // A player still in the countdown has not lost to a rival who leaves during it.
    const bool alive = _game.RunIsLive();
    const bool decided = disconnected ? versus->OnOpponentDisconnected(_opponentScore, _game.Score(), alive)
                                      : versus->OnOpponentFinished(_opponentScore, _game.Score(), alive);
    // With no verdict yet the player runs on, and is shown the score to beat.
    if (!decided) {
        _game.Cue("sfx_versus_chase", HapticEvent::VersusChase);
        _effects.SpawnPopup(Loc::Format("beattarget", versus->Target()), EffectColors::Pink, ViewW / 2, 0.36f * ViewH);
    } else if (alive) {
        // A live run must be ended through the simulation; when there is none left to end, the
        // result is shown directly.
        _game.sim.EndRun(RunEndReason::Versus);
    } else {
        _flow.ShowDuelResult();
    }
}

/// Neither player can tell the other's run from a vanished one, so neither wins.
bool DuelSession::VoidRound() {
    auto& versus = _game.contest.versus;
    if (!HasLiveOpponent() || !versus || versus->IsOver()) return false;
    // The rules are told before the run ends, so that the result is already that of a lost
    // connection.
    versus->OnConnectionLost();
    if (_game.RunIsLive()) {
        _game.sim.EndRun(RunEndReason::Versus);
    } else {
        _flow.ShowDuelResult();
    }
    return true;
}

void DuelSession::EndVersusRun(int finalScore) {
    if (HasLiveOpponent()) _game.services.Match->PublishFinal(finalScore);
    // The 0 stands in for a score that is not known yet; the flag before it tells the rules
    // whether the opponent has finished.
    if (_game.contest.versus->OnLocalDied(finalScore, _ghost.IsDead(), OpponentFinalScore().value_or(0)))
        return _flow.ShowDuelResult();
    _game.ui.HideOverlay();
    _game.Cue("sfx_versus_defeat", HapticEvent::VersusDefeat);
}

void DuelSession::ShowVersusResult() {
    // The rules must still be in place here, so this has to be called before LeaveMatch resets
    // them.
    const VersusContext& versus = *_game.contest.versus;
    _game.ui.SetRivalSkin(_ghost.SkinColor());
    // Of a round cut short, the last score heard.
    _game.ui.ShowVersusResult(versus.Outcome() == VersusOutcome::Win, _game.Score(),
                              OpponentFinalScore().value_or(_opponentScore), versus.OpponentName(),
                              versus.OpponentDisconnected(), versus.ConnectionLost());
    // A rival who left during the round cannot be asked for another.
    if (HasLiveOpponent() && !versus.ConnectionLost() && !_game.services.Match->OpponentPresent())
        _game.ui.SetVersusOpponentLeft(versus.OpponentName());
}

} // namespace tendrio::game
