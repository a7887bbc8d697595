/*
 * Takes the player from the menu through an optional gem purchase to a search, a countdown and a
 * duel, then shows the result. Interface events start each stage, and TickChallengerSearch moves
 * the timed ones on. The stage is held in three optionals: the unlock time, the running search and
 * the revealed opponent, which Cancel empties together. An opponent with a ghost is raced from its
 * recorded run and any other as a bot, both through DuelSession. Where races are enabled, the
 * lobby step hands over to RaceFlow instead.
 */
#include "game/driver/contests/ChallengerFlow.h"

#include "game/core/services/AnalyticsVocabulary.h"
#include "game/driver/GameContext.h"
#include "game/driver/IRunFlow.h"
#include "game/driver/boards/ProfilePrompt.h"
#include "game/driver/contests/BotRunner.h"
#include "game/driver/contests/ChallengerOdds.h"
#include "game/driver/contests/DuelSession.h"
#include "game/driver/contests/RaceFlow.h"
#include "game/driver/progress/PlayerProgress.h"
#include "game/ui/root/FenkUIRoot.h"
#include "platform/async/Time.h"
#include "platform/base/Log.h"

namespace tendrio::game {
namespace {

/// The target is known from the start, the chase has no clock, and a player who dies has nothing to watch.
VersusContext ChallengerRules(int seed, const std::string& opponentName, int target) {
    return {seed, opponentName, 0, false, target};
}

} // namespace

ChallengerFlow::ChallengerFlow(GameContext& game, IRunFlow& flow, PlayerProgress& progress, ProfilePrompt& profile,
                               DuelSession& duel, BotRunner& bots, RaceFlow& race, std::shared_ptr<VideoClip> preview)
    : _game(game),
      _flow(flow),
      _progress(progress),
      _profile(profile),
      _duel(duel),
      _bots(bots),
      _race(race),
      _challengerPreview(std::move(preview)) {
    FenkUIRoot& ui = game.ui;
    ui.OnOpenChallenger.Subscribe(*this, &ChallengerFlow::OnOpenChallenger);
    ui.OnChallengerUnlock.Subscribe(*this, &ChallengerFlow::OnChallengerUnlockPressed);
    ui.OnChallengerUnlockClosed.Subscribe(*this, &ChallengerFlow::OnChallengerUnlockClosed);
    ui.OnChallengerStart.Subscribe(*this, &ChallengerFlow::OnChallengerStartPressed);
    ui.OnChallengerBack.Subscribe(*this, &ChallengerFlow::OnChallengerBackPressed);
    ui.OnChallengerContinue.Subscribe(*this, &ChallengerFlow::OnChallengerContinuePressed);
    ui.OnUnlockGemLanded.Subscribe(*this, [this] { _game.Cue("sfx_gem_collect", HapticEvent::GemCollect); });
    ui.OnUnlockCelebrate.Subscribe(*this, [this] { _game.Cue("sfx_new_best", HapticEvent::NewBest); });
    // Either feature is enough to show the entry, since both are reached through it.
    ui.SetChallengerVisible(game.cfg.challengerRace.enabled || game.cfg.challenger.enabled);
}

void ChallengerFlow::TickChallengerSearch() {
    // ShowChallengerIdle clears the stamp through Cancel, so the hold ends only once.
    if (_challengerUnlockAt && Time::Realtime() - *_challengerUnlockAt >= ChallengerUnlockHold) ShowChallengerIdle();
    // The result is moved out of the search first, because PresentOpponent destroys the search.
    if (auto found = _search ? _search->TakeResult() : std::nullopt) PresentOpponent(std::move(*found));
    if (_opponent) TickCountdown();
}

// Unlocking

int ChallengerFlow::ChallengerUnlockGems() const {
    // A remotely tuned price takes precedence over the configured one.
    return _game.services.RemoteTuning->TryGetChallengerModePrice().value_or(_game.cfg.challenger.unlockGems);
}

bool ChallengerFlow::ChallengerUnlocked() const {
    // A price of zero or less opens the mode to everyone, with no purchase saved.
    return ChallengerUnlockGems() <= 0 || _game.services.Save->PvpUnlocked();
}

void ChallengerFlow::OnOpenChallenger() {
    _game.Click(AnalyticsButtons::OpenChallenger);
    if (ChallengerUnlocked()) return ShowChallengerIdle();
    // Marked only here, so players who already have the mode are not counted as having been shown
    // a price.
    _game.services.RemoteTuning->MarkChallengerPriceExposed();
    _game.ui.ShowChallengerUnlock(ChallengerUnlockGems(), _game.Gems(), _challengerPreview);
}

void ChallengerFlow::OnChallengerUnlockPressed() {
    // The card stays up during the hold after a purchase. A second press then goes straight to the
    // lobby instead of paying again.
    if (ChallengerUnlocked()) return ShowChallengerIdle();
    _game.ClickCue();
    for (const char* button : {AnalyticsButtons::FindPlayers, AnalyticsButtons::UnlockChallenger})
        _game.Analytics().ButtonClick(button, AnalyticsScreens::ChallengerUnlock);

    const int price = ChallengerUnlockGems();
    // Read before the purchase takes the gems, because the spending animation starts from the old
    // balance.
    const std::int64_t gemsBefore = _game.Gems();
    if (!_progress.TryBuyPvp(price, "challenger_unlock", "challenger_mode")) {
        _game.ui.ShakeChallengerGems();
        return _game.Haptic(HapticEvent::UiTap);
    }
    _game.RefreshVersusLock();
    _game.ui.PlayChallengerSpend(gemsBefore, price);
    // Starts the hold; TickChallengerSearch opens the lobby once it has run out.
    _challengerUnlockAt = Time::Realtime();
}

void ChallengerFlow::OnChallengerUnlockClosed() {
    _game.Analytics().ButtonClick(AnalyticsButtons::Close, AnalyticsScreens::ChallengerUnlock);
    // Going back also cancels a pending hold, which would otherwise open the lobby over the menu.
    OnChallengerBackPressed();
}

// The lobby

void ChallengerFlow::ShowChallengerIdle() {
    Cancel();
    if (_game.cfg.challengerRace.enabled) return _race.ShowRaceLobby();
    // Until the rival has run, its skin is not known.
    _game.ui.SetRivalSkin(TendrioColor::Pink);
    _game.ui.ShowChallenger(_game.services.Leaderboard->Username(), WeeklyBest());
}

// The countdown value can stay as it is, because PresentOpponent sets it again before it is next
// used.
void ChallengerFlow::Cancel() {
    _challengerUnlockAt.reset();
    _search.reset();
    _opponent.reset();
}

int ChallengerFlow::WeeklyBest() {
    // Without the rollover, a best from an earlier week could be returned as this week's.
    _progress.RollOverWeeklySaveIfNeeded();
    return _game.services.Save->WeeklyBest();
}

void ChallengerFlow::OnChallengerBackPressed() {
    _game.ClickCue();
    Cancel();
    _flow.ShowMenu();
}

void ChallengerFlow::OnChallengerStartPressed() {
    // Also true during the countdown, so a further press cannot replace the search or the opponent
    // already found.
    if (Searching()) return;
    _game.ClickCue();
    _game.Analytics().ButtonClick(AnalyticsButtons::FindChallenge, AnalyticsScreens::Challenger);
    _game.ui.SetChallengerSearching();
    _search.emplace(_game, _bots, WeeklyBest());
}

void ChallengerFlow::PresentOpponent(ChallengerOpponent opponent) {
    _search.reset();
    _game.ui.SetChallengerOpponent(opponent.name, opponent.best);
    _game.Cue("sfx_new_best", HapticEvent::UiTap);
    _opponent = std::move(opponent);
    _challengerCountdown = ChallengerCountdownSeconds;
    _game.ui.SetChallengerCountdown(CeilToInt(_challengerCountdown));
}

// The number is rounded up and redrawn only when it changes. Going from 3.0 to 2.98 still shows 3;
// going from 2.01 to 1.99 changes it to 2 and plays a tick. Zero is never shown, because the run
// starts instead.
void ChallengerFlow::TickCountdown() {
    const int shown = CeilToInt(_challengerCountdown);
    _challengerCountdown -= Time::UnscaledDeltaTime();
    // The exchange empties _opponent before the run starts, so Searching turns false and the
    // countdown cannot fire again, even if the start is stopped by the profile prompt.
    if (_challengerCountdown <= 0) return StartChallengerRun(*std::exchange(_opponent, std::nullopt));
    if (CeilToInt(_challengerCountdown) == shown) return;
    _game.ui.SetChallengerCountdown(CeilToInt(_challengerCountdown));
    _game.Cue("sfx_countdown_tick", HapticEvent::CountdownTick);
}

// The duel

void ChallengerFlow::StartChallengerRun(ChallengerOpponent opponent) {
    // Checked before inChallenger is set, so that a prompt does not leave the game marked as being
    // in a challenger.
    if (_profile.TryShowRequiredProfile()) return;
    _game.Cue("sfx_countdown_go", HapticEvent::CountdownGo);
    _game.contest.inChallenger = true;
    if (opponent.ghost) return StartChallengerGhostRun(std::move(*opponent.ghost));
    StartChallengerBotRun(opponent);
}

void ChallengerFlow::StartChallengerGhostRun(GhostRun run) {
    const ChallengerConfig& config = _game.cfg.challenger;
    // CutShort must stay on the left of the condition: it shortens the run itself, and behind the
    // logging flag it would be skipped whenever logging is off.
    if (ChallengerOdds::CutShort(run, ChallengerOdds::ChallengerEndScore(config, run.score)) && config.debugLogging) {
        Log::Info("[Challenger] {} falls short: run cut at {} ({:.1f}s, {} samples).", run.ownerName, run.score,
                  run.Duration(), run.samples.size());
    }
    Log::Info("[Challenger] run vs {}: seed={} target={} length={:.1f}s", run.ownerName, run.seed, run.score,
              run.Duration());
    // Built before the run is moved away, since it reads the seed, name and score from it.
    const VersusContext rules = ChallengerRules(run.seed, run.ownerName, run.score);
    _duel.StartAgainstGhost(std::move(run), rules);
}

void ChallengerFlow::StartChallengerBotRun(const ChallengerOpponent& bot) {
    // The end score serves as the target that the player must beat and the point at which the bot
    // stops, so it may be lower than the best shown at the reveal.
    const int target = ChallengerOdds::ChallengerEndScore(_game.cfg.challenger, bot.best);
    if (target < bot.best && _game.cfg.challenger.debugLogging)
        Log::Info("[Challenger] {} falls short: ends at {} of {}.", bot.name, target, bot.best);
    Log::Info("[Challenger] run vs bot '{}' paced to {}.", bot.name, target);
    _duel.StartAgainstBot(ChallengerRules(0, bot.name, target));
}

// Needs contest.versus to be set. If the duel has not been decided, the final score must exceed
// the target: 500 against a target of 500 is a defeat.
std::string_view ChallengerFlow::ChallengerRunStatus(int finalScore) const {
    const VersusContext& versus = *_game.contest.versus;
    const bool won = versus.IsOver() ? versus.Outcome() == VersusOutcome::Win : finalScore > versus.Target();
    return won ? AnalyticsRunStatus::Victory : AnalyticsRunStatus::Defeat;
}

void ChallengerFlow::ShowChallengerResult() {
    const VersusContext& versus = *_game.contest.versus;
    const bool won = versus.Outcome() == VersusOutcome::Win;
    // A bot's score is measured from its drop, while a ghost's comes from the duel.
    // OpponentScoreToShow then settles the number on the card from this, the target and the
    // outcome.
    const int theirLive = _game.ChallengerVsBot() ? RoundToInt(_bots.ChallengerBotScore()) : _duel.OpponentScore();
    // The skin is read from the opponent's track, so the card must be shown before the next run
    // reset clears a bot's track.
    _game.ui.SetRivalSkin((_game.ChallengerVsBot() ? _bots.Track() : _duel.Track()).SkinColor());
    _game.ui.ShowChallengerResult(won, _game.services.Leaderboard->Username(), _game.Score(), versus.OpponentName(),
                                  ChallengerOdds::OpponentScoreToShow(won, _game.Score(), theirLive, versus.Target()));
    if (won) return _game.Cue("sfx_new_best", HapticEvent::NewBest);
    _game.Cue("sfx_versus_defeat", HapticEvent::VersusDefeat);
}

void ChallengerFlow::OnChallengerContinuePressed() {
    _game.ClickCue();
    _flow.ResetToMenu();
    // Comes after the reset to the menu, so that the lobby is what the player is left with.
    ShowChallengerIdle();
}

} // namespace tendrio::game
