/*
 * Moves the game between menu, play, pause and game over. `StartMode` replaces the run's record
 * and the `_once` flags before it resets the sim, and only then reports the start. A death arrives
 * in `OnRunEnded`, which may leave it to a revive; otherwise `FinishRun` reports, books and
 * submits the result and picks the screen that follows. The `_once` flags keep a run from being
 * reported, counted or banked twice, whichever path ends it. Pickups of an undecided duel stay
 * held until `ShowDuelResult` or `ResetToMenu` releases them.
 */
#include "game/driver/RunFlow.h"

#include "game/core/services/AnalyticsVocabulary.h"
#include "game/driver/Collaborators.h"
#include "game/ui/root/FenkUIRoot.h"
#include "kit/audio/AudioManager.h"
#include "platform/base/FaultPoint.h"
#include "platform/device/Device.h"

namespace tendrio::game {
namespace {

constexpr float MusicFadeOutSeconds = 1.3f;

HapticEvent DeathHaptic(std::string_view reason) {
    return reason == RunEndReason::Meteor ? HapticEvent::DeathMeteor : HapticEvent::Death;
}

// Running out of time, or the end of a duel's round, is not a death, so both count as a success.
std::string_view StatusFor(std::string_view reason) {
    const bool survived = reason == RunEndReason::Timeout || reason == RunEndReason::Versus;
    return survived ? AnalyticsRunStatus::Success : AnalyticsRunStatus::Fail;
}

/// A duel replays the ghost's level, and peers must get the same level, so only a run without either asks the cloud.
RunTuning TuningFor(const GameContext& game) {
    // The ghost goes first: a duel against one takes all three values from it, whatever else is
    // set up.
    if (const auto& ghost = game.contest.duelGhost)
        return {ghost->pickupsPerSet, ghost->shieldInvincibleSeconds, ghost->difficulty};
    if (game.InVersus() || game.InChallengerRace()) return {};
    IRemoteTuning& remote = *game.services.RemoteTuning;
    return {remote.TryGetEnergyPickupsPerSet().value_or(0), remote.TryGetShieldInvincibleSeconds().value_or(0),
            remote.TryGetGameplayDifficulty().value_or(GameplayDifficulty::Standard)};
}

bool HazardOnScreen(const FenkSim& sim) {
    return std::ranges::any_of(sim.hazards, [&](const auto& hazard) { return sim.InView(hazard->Y(), 0); });
}

} // namespace

RunFlow::RunFlow(GameContext& game, Collaborators& parts) : _game(game), _parts(parts) {
    // Both pause buttons share one handler, which sorts out for itself whether the run at hand can
    // be paused.
    game.ui.OnPause.Subscribe(*this, &RunFlow::OnPausePressed);
    game.ui.OnRacePause.Subscribe(*this, &RunFlow::OnPausePressed);
    game.ui.OnResume.Subscribe(*this, &RunFlow::OnResumePressed);
    game.ui.OnRetry.Subscribe(*this, &RunFlow::OnRetryPressed);
    game.ui.OnMainMenu.Subscribe(*this, &RunFlow::OnMainMenuPressed);
    game.ui.OnLeaveVersus.Subscribe(*this, &RunFlow::OnLeaveVersus);
}

// Starting

void RunFlow::StartMode(GameMode mode) {
    // Duels and races have asked before they were set up, and a live rival cannot be kept waiting.
    if (_game.IsSolo() && _parts.boards.profile.TryShowRequiredProfile()) return;
    // The mode is settled first, because `SelectMode`, `LevelId` and the start report below all
    // read it.
    _game.sim.Mode = _game.Resolve(mode);
    // A race leaves the player's own choice of mode alone, so that `ResetToMenu` can go back to
    // it.
    if (!_game.InChallengerRace()) _parts.progress.SelectMode(_game.sim.Mode);
    ++_game.sessionRunNumber;
    // The counter has already gone up, so the first run of a session sees 1. The new record must
    // be in place before `ResetGame`, which writes the run's tuning into it.
    _game.run = {.levelId = LevelId()};
    _once = {};
    _parts.coach.BeginRun();
    ResetGame();
    _game.ui.ConfigureHud(_game.sim.Mode);
    _parts.offers.BeginRun();
    _parts.progress.CountStartedRun();
    ReportRunStarted();

    _parts.opening.BeginRun();
    AudioManager::SetMixState(MixState::Game);
    _game.Cue("sfx_game_start", HapticEvent::GameStart);
    _game.services.Audio->SetBiomeMusic(0);
    _parts.hud.RefreshHud();
}

// Goes past `StartMode`: no profile prompt, no counted or reported start, no opening. The state is
// set after the reset, so that it holds whatever the reset leaves there.
void RunFlow::StartChallenge() {
    _game.sim.Mode = GameMode::TimeTrial;
    ResetGame();
    _game.sim.State = GameState::Playing;
    _game.ui.HideOverlay();
}

void RunFlow::ResetGame() {
    // The overrides go in before `ResetRun`, so that the new run is set up with them and not with
    // those of the run before.
    ApplyRunTuning();
    _game.sim.ResetRun();
    // Events still queued from the old run must not be handled as if they belonged to the new one.
    _game.sim.Events.clear();
    _game.run.elapsed = 0;
    _game.run.accumulator = 0;
    _game.run.pausedRopeAnchor.reset();
    _parts.effects.Reset();
    _parts.feedback.Reset();
    _parts.opening.Reset();
    _parts.boards.rivals.BuildRivalPool();
    _parts.bots.ResetBots();
    _parts.contests.ClearGhostTrail();
    _parts.ownGhost.ResetGhostRecording();
}

void RunFlow::ApplyRunTuning() {
    const RunTuning& tuning = _game.run.tuning = TuningFor(_game);
    _game.sim.SetPickupsPerSetOverride(tuning.pickupsPerSet);
    _game.sim.SetShieldInvincibleSecondsOverride(tuning.shieldInvincibleSeconds);
    _game.sim.SetDifficultyOverride(tuning.difficulty);
}

// The order of the tests matters. In the third run of a session, solo Endless gives 0, while a
// time trial or an Endless duel gives 3; a challenger or race run has its fixed id whatever its
// mode.
int RunFlow::LevelId() const {
    if (_game.contest.inChallenger) return AnalyticsLevelIds::Challenger;
    if (_game.InChallengerRace()) return AnalyticsLevelIds::ChallengerRace;
    return _game.sim.Mode == GameMode::Endless && !_game.InVersus() ? 0 : _game.sessionRunNumber;
}

void RunFlow::ReportRunStarted() {
    namespace Property = AnalyticsUserProperties;
    const PlayerProgress& progress = _parts.progress;
    IAnalyticsService& analytics = _game.Analytics();

    // The exchange uses the flag up, so one retry marks one start as a replay. It is cleared even
    // where the challenger type then takes its place.
    const bool replay = std::exchange(_startingAsReplay, false);
    std::string_view startType = replay ? AnalyticsStartType::Replay : AnalyticsStartType::FirstPlay;
    if (_game.contest.inChallenger || _game.InChallengerRace()) startType = AnalyticsStartType::Challenger;
    analytics.RunStarted(_game.ModeTag(), _game.run.levelId, startType, progress.CurrentBest(_game.sim.Mode),
                         _game.services.Save->LifetimeRuns(), _game.sim.RunSeed());

    // The bucket goes by the better of the two modes: bests of 300 in Endless and 450 in the time
    // trial are reported as the bucket of 450.
    const int best = std::max(progress.CurrentBest(GameMode::Endless), progress.CurrentBest(GameMode::TimeTrial));
    analytics.SetUserProperty(Property::PreferredMode, _game.ModeTag());
    analytics.SetUserProperty(Property::BestScoreBucket, Property::ScoreBucket(best));
    if (_game.InVersus()) analytics.SetUserProperty(Property::HasPlayedPvp, "1");
}

// The cheap tests come first and the scan of the hazards last; once the flag is set, the scan is
// not run again in this run.
void RunFlow::TickDifficultyExposure() {
    if (_once.difficultyExposureSent || !_game.IsPlaying() || _game.InVersus() || !HazardOnScreen(_game.sim)) return;
    _once.difficultyExposureSent = true;
    _game.services.RemoteTuning->MarkGameplayDifficultyExposed();
}

// Pausing and leaving

bool RunFlow::Pausable() const {
    // In a race the hero comes back after a death, so `GameOver` is only a passing state there and
    // can be paused until the result is shown.
    const bool awaitsRaceResult = _game.InChallengerRace() && !_game.contest.raceResultShown;
    return _game.RunIsLive() || (_game.sim.State == GameState::GameOver && awaitsRaceResult);
}

// An open special offer takes the key before the run does. In a duel that is live the key is still
// used up, though `OnPausePressed` then does nothing, so the caller does not act on it either.
bool RunFlow::OnEscape() {
    if (_parts.offers.special.IsOpen()) {
        _parts.offers.special.Close();
    } else if (Pausable()) {
        OnPausePressed();
    } else if (_game.sim.State == GameState::Paused) {
        OnResumePressed();
    } else {
        return false;
    }
    return true;
}

void RunFlow::OnPausePressed() {
    if (_game.challenge || _game.InVersus() || !Pausable()) return;
    _game.ReportClick(AnalyticsButtons::PauseGame);
    SuspendRun();
    _parts.menu.ShowPause();
}

void RunFlow::SuspendRun() {
    FenkSim& sim = _game.sim;
    // The state and the rope's anchor are saved before the lines below overwrite the one and let
    // go of the other. Call this only on a run that is not paused: a second call would save
    // `Paused` as the state to go back to.
    _pausedFromState = sim.State;
    _game.run.pausedRopeAnchor = sim.player.attached;
    sim.pointerHeld = false;
    sim.ReleaseHook(false);
    sim.State = GameState::Paused;
    _game.services.Haptics->Stop();
}

void RunFlow::OnResumePressed() {
    if (_game.sim.State != GameState::Paused) return;
    _game.Click(AnalyticsButtons::Resume);
    ResumeRun();
}

void RunFlow::ResumeRun() {
    _game.run.pausedRopeAnchor.reset();
    _game.sim.State = _pausedFromState;
    _game.ui.HideOverlay();
    // Hiding the overlay comes first, so that the prompt shown here for a run still waiting for
    // its drop stays up.
    if (_parts.opening.AwaitsDrop()) _parts.opening.ShowTapPrompt();
}

void RunFlow::OnRetryPressed() {
    if (_game.InChallengerRace()) {
        _parts.race.LeaveChallengerRace();
        return _parts.race.ShowRaceLobby();
    }
    if (_game.InVersus()) return;
    // The offer is given up before the state is tested, so the test sees the state that this
    // leaves behind.
    _parts.offers.revive.AbandonReviveOffer();
    if (_game.sim.State != GameState::Paused && _game.sim.State != GameState::GameOver) return;

    _game.Click(AnalyticsButtons::Retry);
    // A retry from the pause card leaves a run unfinished. Its quit must be reported now, as
    // `StartMode` replaces the tally and the flags; after a game over the run has been reported
    // already and nothing more is sent.
    ReportQuitIfInProgress();
    _startingAsReplay = true;
    // The start waits in the callback, so the new run does not begin before the interstitial step
    // hands control back.
    _parts.offers.interstitials.ShowArmedThen([this] { StartMode(_game.sim.Mode); });
}

void RunFlow::OnMainMenuPressed() {
    if (_game.InChallengerRace()) {
        _parts.race.LeaveChallengerRace();
        return ShowMenu();
    }
    // A required profile cannot be dodged through the menu button, and an external challenge
    // cannot be left by it.
    if (_game.ui.RequiredProfileSetupVisible() || _game.challenge) return;
    _game.Click(AnalyticsButtons::MainMenu);
    _parts.offers.revive.AbandonReviveOffer();
    _parts.offers.interstitials.Disarm();
    if (_game.InVersus()) return OnLeaveVersus();
    QuitToMenu();
}

void RunFlow::OnLeaveVersus() {
    _game.ReportClick(AnalyticsButtons::LeavePvp);
    QuitToMenu();
}

void RunFlow::QuitToMenu() {
    // The report reads score, distance and stars from the sim, so it must come before the reset.
    ReportQuitIfInProgress();
    ResetToMenu();
    ShowMenu();
}

void RunFlow::ReportQuitIfInProgress() {
    if (_game.RunInProgress()) ReportRunEnded(AnalyticsRunStatus::Quit, std::nullopt, _game.Score());
}

void RunFlow::ResetToMenu() {
    // A player who leaves before the verdict gave up nothing that the run picked up; nor one whose game was killed or
    // quit while watching the rival, which the start finds held.
    ReleaseAtVerdict();
    _parts.progress.BankPickupsLeftHeld();
    _game.contest.inChallenger = false;
    // The contest is taken apart after the pickups are released, which needs to know how the duel
    // ended, and before `ResetGame`, whose tuning depends on whether a contest is on.
    _parts.duel.LeaveMatch();
    _game.sim.Mode = _parts.progress.SelectedMode();
    ResetGame();
    _game.sim.State = GameState::Menu;
}

void RunFlow::ShowMenu() {
    _parts.menu.ShowMenu();
}

// Ending

void RunFlow::OnRunEnded(const SimEvent& event) {
    // A race respawns the hero by itself.
    if (_game.InChallengerRace()) return;
    // From here a death has three ways on: a free revive, an offered revive, or the end of the
    // run. An offer leaves `FinishRun` for later, so the haptic is played at once and the flag
    // keeps `FinishRun` from repeating it.
    _parts.offers.special.Spend();
    if (_parts.offers.TryFreeRevive()) return;

    _deathHapticSent = _parts.offers.revive.OfferRevive(event.Reason);
    if (_deathHapticSent) {
        _game.Haptic(DeathHaptic(event.Reason));
    } else {
        FinishRun(event.Reason, event.IntValue, Closing::GameOverCard);
    }
}

void RunFlow::FinishRun(std::string_view reason, int finalScore, Closing closing) {
    const FenkSim& sim = _game.sim;
    PlayerProgress& progress = _parts.progress;

    // Strictly greater, so matching a best of 500 with 500 is no new best. It is worked out before
    // the booking, which may move the best, and stored in the tally before `ReportRunEnded` copies
    // that.
    const bool isNewBest = finalScore > progress.CurrentBest(sim.Mode);
    _game.run.tally.personalBestReached = isNewBest;
    const auto status =
        _game.contest.inChallenger ? _parts.challenger.ChallengerRunStatus(finalScore) : StatusFor(reason);
    ReportRunEnded(status, AnalyticsFailReason::FromSimReason(reason), finalScore);

    // Before the booking, which clears a best of an earlier week: a best on the boards without a ghost gets one.
    _parts.ownGhost.PublishWhereTheBoardsHaveNone(finalScore, isNewBest);
    // The first call for a run counts it and a later one does not. During an external challenge
    // the exchange is not even reached.
    const bool counts = !_game.challenge && !std::exchange(_once.counted, true);
    // A round that the lost connection ended counted for nobody, and earns nothing; one that goes on after the run may
    // still end so.
    const auto& versus = _game.contest.versus;
    const bool voided = versus && versus->ConnectionLost();
    const bool awaitsVerdict = versus && versus->GoesOnAfterDeath(_parts.duel.OpponentFinalScore().has_value());
    using Pickups = PlayerProgress::Pickups;
    // A solo run banks its pickups at once. A duel that goes on after this death holds them for
    // the verdict, and one whose connection is lost leaves them at `None`.
    Pickups pickups = Pickups::None;
    if (!_game.challenge && !voided && !std::exchange(_once.banked, true))
        pickups = awaitsVerdict ? Pickups::HoldForVerdict : Pickups::Bank;
    PlayerProgress::BookedRun booked;
    {
        // The whole of a run's end reaches the device's preferences in one write, also what it holds for its verdict.
        const Preferences::OneWrite oneWrite = Device::Prefs().HoldSaves();
        booked = progress.BookRunEnd(finalScore, isNewBest, counts, pickups);
        if (isNewBest) _parts.menu.ArmRateUs();
        FaultPoint::Reach("booking a run's end");
    }
    FaultPoint::Reach("a run's end booked");
    // The submission stays outside the block above, so it starts only after the device's single
    // write has been let go.
    progress.SubmitRunEnd(booked);

    if (_game.InVersus()) {
        _parts.duel.EndVersusRun(finalScore);
    } else if (closing == Closing::GameOverCard) {
        ShowGameOver(reason, finalScore, isNewBest);
    }

    // A new best has its own haptic, which takes the place of the death's.
    if (isNewBest) {
        _game.Cue("sfx_new_best", HapticEvent::NewBest);
    } else if (!_deathHapticSent) {
        _game.Haptic(DeathHaptic(reason));
    }
    // A duel keeps its music, as its round may outlast this run.
    if (!_game.InVersus()) _game.services.Audio->StopMusic(MusicFadeOutSeconds);
    // This comes last because it may hand control to the challenge's own callback, and by then the
    // run is booked.
    DeliverChallengeOutcome(finalScore);
}

void RunFlow::ShowGameOver(std::string_view reason, int finalScore, bool isNewBest) {
    const FenkSim& sim = _game.sim;
    _game.ui.ShowGameOver(sim.Mode, finalScore, _game.RunDistance(), sim.starsCollected,
                          _parts.progress.CurrentBest(sim.Mode), isNewBest, reason);
    // The card is already up, so a profile that is due is asked for on top of it.
    _parts.boards.profile.TryShowRequiredProfile();
    _parts.offers.interstitials.OnRunEndedForInterstitial();
}

void RunFlow::ShowDuelResult() {
    ReleaseAtVerdict();
    if (_game.contest.inChallenger) return _parts.challenger.ShowChallengerResult();
    _parts.duel.ShowVersusResult();
}

// Without a versus match nothing is voided, so whatever is still held is released to the player;
// only a lost connection forfeits it.
void RunFlow::ReleaseAtVerdict() {
    const bool voided = _game.contest.versus && _game.contest.versus->ConnectionLost();
    _parts.progress.ReleaseHeldPickups(!voided);
}

void RunFlow::ReportRunEnded(std::string_view status, std::optional<std::string> failReason, int finalScore) {
    if (_game.challenge || std::exchange(_once.reported, true)) return;
    // Starts from a copy of what the run has gathered, such as the new-best mark from `FinishRun`,
    // and fills in the rest from the present state. So call it before the sim is reset.
    RunSummary summary = _game.run.tally;
    summary.mode = _game.ModeTag();
    summary.levelId = _game.run.levelId;
    summary.status = status;
    summary.failReason = std::move(failReason);
    summary.durationSec = _game.run.clock;
    summary.score = finalScore;
    summary.distanceM = _game.RunDistance();
    summary.starsCollected = _game.sim.starsCollected;
    _game.Analytics().RunEnded(summary);
}

void RunFlow::DeliverChallengeOutcome(int finalScore) {
    auto& challenge = _game.challenge;
    // The exchange lets a challenge be answered once only. A score equal to the target wins.
    if (!challenge || std::exchange(challenge->ended, true)) return;
    Answer(static_cast<float>(finalScore) >= challenge->target ? challenge->onWin : challenge->onFail);
}

} // namespace tendrio::game
