/*
 * Finds one opponent by a chain of asynchronous steps: a window of board rows, a random pick among
 * them, then that row's stored run. A step that fails or comes up empty ends in a bot instead.
 * Whichever way it goes, the opponent lands in `_found`, where the owner polls for it.
 */
#include "game/driver/contests/ChallengerSearch.h"

#include "game/driver/GameContext.h"
#include "game/driver/contests/BotRunner.h"
#include "game/driver/contests/ChallengerOdds.h"
#include "platform/async/Time.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"

namespace tendrio::game {

ChallengerSearch::ChallengerSearch(GameContext& game, BotRunner& bots, int myBest)
    : _game(game),
      _bots(bots),
      _debug(game.cfg.challenger.debugLogging),
      _myBest(myBest),
      _startedAt(Time::Realtime()) {
    if (game.CanSubmit()) {
        FetchRankWindow();
    } else {
        FallBackToBot();
    }
}

std::optional<ChallengerOpponent> ChallengerSearch::TakeResult() {
    // An opponent found early is held back until `searchSeconds` have passed since construction.
    if (Time::Realtime() - _startedAt < _game.cfg.challenger.searchSeconds) return std::nullopt;
    // The exchange empties `_found`, so an opponent is handed over once and later calls give none.
    return std::exchange(_found, std::nullopt);
}

void ChallengerSearch::FetchRankWindow() {
    const int window = Clamp(_game.cfg.challenger.rankWindow, 10, 500);
    // Without a best there is no place to look below, so the search goes above and no chance is
    // drawn.
    const bool below = _myBest > 0 && Random::Value() < _game.cfg.challenger.easyMatchChance;
    if (_debug)
        Log::Info("[Challenger] searching {} places {} weekly best {}.", window, below ? "BELOW" : "above", _myBest);

    const auto onResult = WhileAlive(*this, [this](auto records, const ErrorText& error) {
        if (records) return OnRankWindow(std::move(*records));
        if (_debug) Log::Warning("[Challenger] board read failed: {}", error.value_or(""));
        FallBackToBot();
    });
    const auto fetch = below ? &ILeaderboardService::FetchRankWindowBelow : &ILeaderboardService::FetchRankWindowAbove;
    std::invoke(fetch, _game.services.Leaderboard, GameMode::Endless, _myBest, window, onResult);
}

void ChallengerSearch::OnRankWindow(ILeaderboardService::Rows records) {
    const std::size_t inWindow = records.size();
    // The picked row goes straight to a run fetch, so rows that have no run or no uid, or are the
    // player's own, must go before the pick.
    std::erase_if(records, [self = _game.services.Leaderboard->Uid()](const LeaderboardRecord& record) {
        return !record.hasGhost || record.uid.empty() || record.uid == self;
    });
    if (_debug) Log::Info("[Challenger] {} in window, {} with a stored run.", inWindow, records.size());
    if (records.empty()) return FallBackToBot();
    FetchGhostOf(Random::Pick(records));
}

void ChallengerSearch::FetchGhostOf(const LeaderboardRecord& record) {
    // The name is copied because `record` belongs to the list in OnRankWindow, which may be gone
    // when the answer comes.
    const auto onResult = [this, name = record.name](std::optional<GhostRun> run, const ErrorText& error) {
        if (!run || !run->IsPlayable()) {
            if (_debug) Log::Info("[Challenger] {}'s run did not load: {}.", name, error.value_or("none stored"));
            return FallBackToBot();
        }
        if (!name.empty()) run->ownerName = name;
        if (_debug) Log::Info("[Challenger] matched {} at {} (seed {}).", run->ownerName, run->score, run->seed);
        // Braced values are evaluated from left to right, so the name and score are read before
        // the run is moved away.
        _found = {run->ownerName, run->score, std::move(run)};
    };
    _game.services.Ghosts->Fetch(record.uid, GameMode::Endless, LeaderboardPeriod::Weekly, WhileAlive(*this, onResult));
}

void ChallengerSearch::FallBackToBot() {
    // The empty ghost is what marks this opponent as a bot.
    _found = {_bots.NextBotName(), ChallengerOdds::ChallengerBotTarget(_myBest), std::nullopt};
    if (_debug) Log::Info("[Challenger] no opponent found; bot '{}' paced to {}.", _found->name, _found->best);
}

} // namespace tendrio::game
