/*
 * Fetches other players' scores near the level of the player's best and pays a bonus each time a
 * run passes one. RefreshRivals asks the service for rows around a geometric ladder of scores, and
 * TakeRows stores them apart from the pool in use. BuildRivalPool copies those rows into the
 * sorted pool at a run reset, and SyncRivalTarget then finds the score's place in it each frame.
 * The current rival is a pointer into that pool, so the pool must not change while a run is using
 * it.
 */
#include "game/driver/boards/RivalLadder.h"

#include <fmt/ranges.h>

#include "game/driver/GameContext.h"
#include "game/driver/effects/EffectColors.h"
#include "game/driver/effects/RunEffects.h"
#include "game/driver/progress/PlayerProgress.h"
#include "game/ui/kit/Loc.h"
#include "platform/async/Time.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"

namespace tendrio::game {
namespace {

LeaderboardEntry Rival(std::string id, std::string name, int value) {
    return {.id = std::move(id), .displayName = std::move(name), .countryCode = {}, .value = value};
}

std::string Describe(std::span<const LeaderboardEntry> rivals) {
    std::vector<std::string> pieces;
    for (const LeaderboardEntry& rival : rivals)
        pieces.push_back(fmt::format("{}={}{}", rival.displayName, rival.value, rival.isSelf ? "*" : ""));
    return Join(pieces, ", ");
}

} // namespace

// With a step of 100, an unlock distance of 100, a headroom of 1, three rungs and a best of 800,
// the start is 200, the top 800 and the ratio 2, which gives 200, 400 and 800.
std::vector<int> BuildRivalRungs(const RivalConfig& config, float unlockDistance, int best) {
    constexpr int MostRungs = 16;
    constexpr float LeastStep = 50;
    const int count = Clamp(config.perRun, 1, MostRungs);
    const float step = std::max(LeastStep, config.ladderStep);
    const float start = step + unlockDistance;
    // A single rung has no gaps, and the ratio below would divide by zero.
    if (count == 1) return {RoundToInt(start)};

    const auto gaps = static_cast<float>(count - 1);
    // The second bound keeps the top above the start when the best is low or zero, so that the
    // ratio stays above 1 and the rungs climb.
    const float top = std::max(std::max(1.0f, config.ladderHeadroom) * static_cast<float>(best), start + step * gaps);
    const float ratio = std::pow(top / start, 1 / gaps);
    std::vector<int> rungs;
    // Counting the rungs, not comparing with the top, keeps float error from dropping or adding
    // the last one.
    for (float rung = start; std::ssize(rungs) < count; rung *= ratio) rungs.push_back(RoundToInt(rung));
    return rungs;
}

RivalLadder::RivalLadder(GameContext& game, const PlayerProgress& progress, RunEffects& effects)
    : _game(game), _progress(progress), _effects(effects) {}

void RivalLadder::RefreshRivals(bool force) {
    const RivalConfig& config = _game.cfg.rivals;
    // Even a forced refresh waits for a fetch in flight; force only skips the age check below.
    if (!_game.backendReady || _rivalFetchInFlight) return;
    if (!force && _rivalRowsFetchedAt && Time::Realtime() - *_rivalRowsFetchedAt < config.refreshSeconds) return;

    const GameMode mode = _game.sim.Mode;
    const auto rungs = BuildRivalRungs(config, _game.cfg.leaderboard.unlockDistance, _progress.CurrentBest(mode));
    if (config.debugLogging) Log::Info("[Rivals] fetching rungs: {}", fmt::to_string(fmt::join(rungs, ", ")));
    _rivalFetchInFlight = true;
    const auto onResult = [this](const auto& records, const ErrorText& error) {
        _rivalFetchInFlight = false;
        if (records) return TakeRows(*records);
        if (_game.cfg.rivals.debugLogging) Log::Warning("[Rivals] fetch failed: {}", error.value_or(""));
    };
    _game.services.Leaderboard->FetchRivals(mode, rungs, WhileAlive(*this, onResult));
}

void RivalLadder::TakeRows(const ILeaderboardService::Rows& records) {
    // Stamped on success alone, so after a failure the age check does not hold back the next
    // attempt.
    _rivalRowsFetchedAt = Time::Realtime();
    _rivalRows.clear();
    for (const LeaderboardRecord& record : records) {
        // The player's own row is left out because BuildRivalPool adds it from the local best, and
        // it would otherwise count twice.
        if (record.uid != _game.services.Leaderboard->Uid())
            _rivalRows.push_back(Rival(record.uid, record.name, record.value));
    }
    if (_game.cfg.rivals.debugLogging)
        Log::Info("[Rivals] fetched {} rival(s): {}", _rivalRows.size(), Describe(_rivalRows));
}

void RivalLadder::BuildRivalPool() {
    const ILeaderboardService& account = *_game.services.Leaderboard;
    // Cleared before the pool is reassigned, which would leave the pointer dangling.
    _currentRival = nullptr;
    _rivalsPassed.reset();
    _rivalPool = _rivalRows;
    if (const int best = _progress.CurrentBest(_game.sim.Mode); best > 0 && account.HasUsername())
        _rivalPool.emplace_back(Rival(account.Uid(), account.Username(), best)).isSelf = true;
    // SyncRivalTarget's binary search relies on this order.
    std::ranges::stable_sort(_rivalPool, {}, &LeaderboardEntry::value);
    if (_game.cfg.rivals.debugLogging) Log::Info("[Rivals] run pool ({}): {}", _rivalPool.size(), Describe(_rivalPool));
}

void RivalLadder::SyncRivalTarget() {
    _currentRival = nullptr;
    if (_game.contest.inChallenger || _game.InChallengerRace() || _game.challenge) return;
    if (_game.sim.distanceScore < _game.cfg.leaderboard.unlockDistance) return;

    // An equal score counts as passed: in a pool of 100, 200, 200 and 300, a score of 200 has
    // passed three and is chasing 300.
    const auto next = std::ranges::upper_bound(_rivalPool, _game.Score(), {}, &LeaderboardEntry::value);
    const auto passed = static_cast<int>(next - _rivalPool.begin());
    if (_rivalsPassed && passed > *_rivalsPassed) RewardPassing(passed - *_rivalsPassed);
    _rivalsPassed = passed;
    if (next != _rivalPool.end()) _currentRival = &*next;
}

void RivalLadder::RewardPassing(int count) {
    _game.sim.bonusScore += static_cast<float>(PassBonus * count);
    _effects.SpawnPopup(Loc::Get("rivalpassed"), EffectColors::Gold, ViewW / 2, 0.32f * ViewH);
    _game.Cue("ui_notify_pass_rival", HapticEvent::RivalPassed);
}

} // namespace tendrio::game
