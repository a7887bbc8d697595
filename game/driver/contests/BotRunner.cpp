/*
 * Drives a single computer-run opponent and records its movement into a ghost track for display.
 * TickBots is the entry point for each step: it advances the bot clock, lets either the director
 * or the challenger rules decide on arrival and departure, then moves the pacer and samples it. An
 * engaged _botPacer means that a bot is live, and the methods that dereference it rely on their
 * callers having checked. The pacer and the track are filled together in Drop and emptied together
 * in ClearBot and ResetBots.
 */
#include "game/driver/contests/BotRunner.h"

#include "game/core/content/TendrioSkinCatalog.h"
#include "game/driver/GameContext.h"
#include "game/driver/boards/RivalLadder.h"
#include "game/driver/contests/DuelSession.h"
#include "game/driver/effects/RunEffects.h"
#include "game/ui/kit/Loc.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"

namespace tendrio::game {
namespace {

constexpr Color CrashToastColor = Color::Rgb(0x9aa3c7);
// Indexed by the numeric value of BotExit, so the order must match that enum.
constexpr std::array ExitNames{"None", "PulledAhead", "LeftBehind", "Crashed"};

int NextBotSeed() {
    return Random::Range(0, std::numeric_limits<int>::max());
}

// An empty pattern gives the bare name, and one that cannot be formatted is shown as it stands, so
// a bad placeholder does not throw into the game step.
std::string BotText(const std::string& keyOrLiteral, const std::string& name) {
    const std::string pattern = Loc::GetOr(keyOrLiteral);
    try {
        return pattern.empty() ? name : Format(pattern, name);
    } catch (const FormatError&) {
        return pattern;
    }
}

} // namespace

std::vector<TendrioColor> ColorsOtherThan(TendrioColor taken) {
    std::vector colors(AllTendrioColors.begin(), AllTendrioColors.end());
    std::erase(colors, taken);
    return colors;
}

// The director is built from _cfg, so _cfg must stay declared before it in the class.
BotRunner::BotRunner(GameContext& game, RunEffects& effects, const RivalLadder& rivals, DuelSession& duel)
    : _game(game),
      _cfg(game.cfg.bots),
      _effects(effects),
      _rivals(rivals),
      _duel(duel),
      _botDirector(_cfg, NextBotSeed()) {}

// The name picker is not reset, so its rotation carries on from one run to the next.
void BotRunner::ResetBots() {
    _botPacer.reset();
    _botGhost.Clear();
    _botRunTime = 0;
    _botStarGrace = 0;
    _botDirector.Reset();
    if (_cfg.debugLogging) Log::Info("[Bots] run reset; first bot due at {:.0f}", _botDirector.NextSpawnScore());
}

std::string BotRunner::NextBotName() {
    return _names.Next(_rivals.Rows(), _cfg.fallbackNames);
}

bool BotRunner::BotsAllowed() const {
    // A challenger duel needs its bot whatever the solo settings say, so this comes before them.
    if (_game.ChallengerVsBot()) return true;
    if (!_cfg.enabled || !_game.IsSolo() || _game.run.tutorial) return false;
    return GameModes::Timed(_game.sim.Mode) ? _cfg.inTimeTrial : _cfg.inEndless;
}

void BotRunner::TickBots(float dt) {
    if (!BotsAllowed() || !_game.IsPlaying()) {
        if (!_botPacer) return;
        // The director hears of the bot's loss before ClearBot, which logs the director's next
        // spawn score.
        _botDirector.Abandon(_game.sim.score);
        return ClearBot();
    }
    _botRunTime += dt;
    // Refilled on every step of star mode and drained afterwards: a grace of 2 seconds at steps of
    // 0.5 is gone after four steps.
    _botStarGrace = _game.sim.StarModeActive() ? _cfg.postStarGraceSeconds : std::max(0.0f, _botStarGrace - dt);
    if (!_game.ChallengerVsBot()) {
        FollowDirector(dt);
    } else if (_botPacer) {
        TickChallengerBotRun();
    } else {
        SpawnChallengerBot();
    }
    if (_botPacer) StepBot(dt);
}

void BotRunner::FollowDirector(float dt) {
    const FenkSim& sim = _game.sim;
    // In points, and positive while the bot is ahead of the player.
    const float gap = _botPacer ? (_botPacer->Y() - sim.player.y) / UnitsPerPoint : 0;
    switch (_botDirector.Tick(dt, sim.score, gap, _botStarGrace > 0 || sim.StarModeActive())) {
        case BotSignal::None: break;
        case BotSignal::Spawn: SpawnBot(); break;
        case BotSignal::BeginExit: BeginBotExit(); break;
        case BotSignal::Remove: ClearBot(); break;
    }
}

void BotRunner::StepBot(float dt) {
    _botPacer->Tick(dt, BotFrame::Of(_game.sim));
    // In a solo run the director decides whether a kill starts an exit. A challenger bot's kill is
    // left to TickChallengerBotRun on the next step.
    if (!_game.ChallengerVsBot() && _botPacer->Killed() && _botDirector.NotifyCrashed() == BotSignal::BeginExit)
        BeginBotExit();
    if (const auto sample = _botPacer->TrySample(_botRunTime)) _botGhost.Add(*sample, _botRunTime);
}

void BotRunner::Drop(std::string name, float gapScore) {
    const Player& hero = _game.sim.player;
    _botPacer.emplace(_cfg, NextBotSeed());
    _botPacer->Spawn(hero.x, hero.y, _game.sim.score, gapScore * UnitsPerPoint, ViewW, hero.vy, _botRunTime);
    // Read after Spawn has placed the bot, so that ChallengerBotScore counts from the bot's own
    // entry and not from the player's position.
    _botStartY = _botPacer->Y();
    _botGhost.Clear();
    _botGhost.SetName(std::move(name));
    _botGhost.SetSkinColor(Random::Pick(ColorsOtherThan(_game.cfg.tendrio.color)));
}

void BotRunner::SpawnBot() {
    const bool opening = _botDirector.IsOpeningBot();
    Drop(NextBotName(), opening ? _cfg.startEntryGapScore : _cfg.entryGapScore);
    Toast(opening ? _cfg.startToast : _cfg.joinToast, TendrioSkinCatalog::GetUiColor(_botGhost.SkinColor()));
    if (_cfg.debugLogging) {
        Log::Info("[Bots] {} {} at score {:.0f}", _botGhost.Name(), opening ? "started the run" : "joined",
                  _game.sim.score);
    }
}

// The pacer stays engaged through the exit, until the director signals Remove and ClearBot runs.
// Only a crash marks the ghost as dead; the other exits leave it moving as it was.
void BotRunner::BeginBotExit() {
    const BotExit why = _botDirector.Exit();
    _botPacer->BeginExit(why);
    if (why == BotExit::Crashed) {
        _botGhost.MarkDead(RoundToInt(_botPacer->Score()));
        Toast(_cfg.crashToast, CrashToastColor);
    }
    if (_cfg.debugLogging) {
        Log::Info("[Bots] {} leaving: {} at score {:.0f}", _botGhost.Name(), ExitNames[static_cast<std::size_t>(why)],
                  _game.sim.score);
    }
}

void BotRunner::ClearBot() {
    // Logged before the track is cleared, since the name is kept there.
    if (_cfg.debugLogging)
        Log::Info("[Bots] {} gone; next due at {:.0f}", _botGhost.Name(), _botDirector.NextSpawnScore());
    _botPacer.reset();
    _botGhost.Clear();
}

void BotRunner::Toast(const std::string& keyOrLiteral, Color color) {
    if (_cfg.showToasts) _effects.SpawnPopup(BotText(keyOrLiteral, _botGhost.Name()), color, ViewW / 2, 0.28f * ViewH);
}

// The challenger's bot

float BotRunner::ChallengerBotScore() const {
    // At 10 units to a point, a bot that started at 50 and is now at 350 has 30 points. Below its
    // start it has 0, not a negative score.
    return _botPacer ? std::max(0.0f, (_botPacer->Y() - _botStartY) / UnitsPerPoint) : 0;
}

void BotRunner::SpawnChallengerBot() {
    Drop(_game.contest.versus->OpponentName(), _cfg.startEntryGapScore);
    if (_cfg.debugLogging) Log::Info("[Bots] challenger opponent '{}' is in from the drop.", _botGhost.Name());
}

// Needs a live pacer and a set botTarget. A kill is checked before the target, so a bot that is
// killed past its target still ends on the distance it made.
void BotRunner::TickChallengerBotRun() {
    if (_botPacer->Dead()) return;
    const int target = *_game.contest.botTarget;
    if (_botPacer->Killed()) {
        FinishChallengerBot(RoundToInt(ChallengerBotScore()), "crashed");
    } else if (ChallengerBotScore() >= static_cast<float>(target)) {
        // The target itself is reported, not the overshoot: a bot at 503 with a target of 500 ends
        // on 500.
        FinishChallengerBot(target, "reached its target");
    }
}

void BotRunner::FinishChallengerBot(int finalScore, std::string_view why) {
    // Both endings use the crash exit, so a bot that reached its target stops there too.
    _botPacer->BeginExit(BotExit::Crashed);
    _botGhost.MarkDead(finalScore);
    if (_cfg.debugLogging) {
        Log::Info("[Bots] challenger opponent {} at {} ({:.0f} units from its drop).", why, finalScore,
                  _botPacer->Y() - _botStartY);
    }
    _duel.OnOpponentFinished(finalScore, false);
}

} // namespace tendrio::game
