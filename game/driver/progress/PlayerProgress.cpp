/*
 * Keeps the player's records in the device's save and passes them on to the boards, the wallet and
 * the analytics. A run's end goes through two stages: BookRunEnd writes to the save and notes what
 * was new, and SubmitRunEnd then sends exactly that. The weekly records are rolled over before
 * anything is added to them, so that a new week starts from zero. Pickups are banked at once or
 * held in the preferences until a verdict, and the held record is cleared in the same write that
 * banks them.
 */
#include "game/driver/progress/PlayerProgress.h"

#include <fmt/format.h>

#include "game/core/services/AnalyticsVocabulary.h"
#include "game/core/services/FenkWeek.h"
#include "game/core/services/SaveKeys.h"
#include "game/driver/GameContext.h"
#include "game/driver/progress/OwnGhost.h"
#include "platform/base/FaultPoint.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/device/Device.h"

namespace tendrio::game {
namespace {

constexpr std::array Modes{GameMode::Endless, GameMode::TimeTrial};

/// "WEEK BEST STARS": the records of a week that turned while no board could take them, as in a game alone, kept until
/// one does or the boards take that week no more.
constexpr char PastWeekKey[] = "brevanto_past_week_v1";

/// As `Amounts` orders them.
constexpr std::array HeldKeys{SaveKeys::SAVE_HELD_STARS, SaveKeys::SAVE_HELD_GEMS};

struct PastWeek {
    int week = 0, best = 0, stars = 0;
};

// Gives nothing when the key is absent, when there are not exactly three fields or when one is not
// a number. The text "12 340 25" reads as week 12, best 340 and 25 stars, and a negative best or
// star count is read as 0.
std::optional<PastWeek> LoadPastWeek() {
    const std::string text = Device::Prefs().GetString(PastWeekKey);
    const auto fields = Split(text, ' ');
    if (fields.size() != 3) return std::nullopt;
    const auto week = ParseInt(fields[0]), best = ParseInt(fields[1]), stars = ParseInt(fields[2]);
    if (!week || !best || !stars) return std::nullopt;
    return PastWeek{*week, std::max(*best, 0), std::max(*stars, 0)};
}

// Clearing a record that is not there returns early and so costs no write.
void StorePastWeek(const std::optional<PastWeek>& past) {
    Preferences& prefs = Device::Prefs();
    if (past) {
        prefs.SetString(PastWeekKey, fmt::format("{} {} {}", past->week, past->best, past->stars));
    } else if (prefs.HasKey(PastWeekKey)) {
        prefs.DeleteKey(PastWeekKey);
    } else {
        return;
    }
    // While the caller holds saves back, the change is left to that one write. Saving here would
    // split it.
    if (!prefs.HoldsSaves()) prefs.Save();
}

} // namespace

PlayerProgress::PlayerProgress(GameContext& game, OwnGhost& ownGhost)
    : _game(game), _ownGhost(ownGhost), _selectedMode(game.Resolve(game.services.Save->LastMode())) {}

// Timed modes share the best of TimeTrial and the others share that of Endless.
int PlayerProgress::CurrentBest(GameMode mode) const {
    return _game.services.Save->GetBest(GameModes::Timed(mode) ? GameMode::TimeTrial : GameMode::Endless);
}

void PlayerProgress::SelectMode(GameMode mode) {
    _selectedMode = mode;
    _game.services.Save->SetLastMode(mode);
}

// A best only ever goes up here: an equal or lower value leaves the save untouched.
void PlayerProgress::SaveBest(GameMode mode, int value) {
    if (value > CurrentBest(mode)) _game.services.Save->SetBest(mode, value);
}

void PlayerProgress::AdoptBackendBests() {
    for (const GameMode mode : Modes) {
        const int stored = _game.services.Leaderboard->GetBestScoreFromBackend(mode);
        if (stored > CurrentBest(mode)) SaveBest(mode, stored);
    }
}

void PlayerProgress::SubmitLocalRecords() {
    ILeaderboardService& boards = *_game.services.Leaderboard;
    if (!boards.HasUsername()) return;
    for (const GameMode mode : Modes) {
        // A mode that resolves to another one is skipped, and so is a best of 0, which would put
        // an empty record on the board.
        if (_game.Resolve(mode) == mode && CurrentBest(mode) > 0) boards.SubmitScore(mode, CurrentBest(mode), {});
    }
    const ISaveService& save = *_game.services.Save;
    if (save.TotalStars() > 0) boards.SubmitStars(save.TotalStars(), {});
    SubmitWeeklyRecords();
}

void PlayerProgress::SubmitWeeklyRecords() {
    const ISaveService& save = *_game.services.Save;
    SubmitWeekly(save.WeeklyWeekIndex(), save.WeeklyBest(), save.WeeklyStars());
    const auto past = LoadPastWeek();
    if (!past) return;
    SubmitWeekly(past->week, past->best, past->stars);
    // Once a board can take them, its service keeps them on the device until they are sent.
    if (_game.CanSubmit() || past->week < FenkWeek::OldestOpen()) StorePastWeek(std::nullopt);
}

// Weeks ahead of the current one are refused too, as a device clock that was set back can leave
// one in the save. Weekly scores go to Endless alone.
void PlayerProgress::SubmitWeekly(int week, int best, int stars) {
    ILeaderboardService& boards = *_game.services.Leaderboard;
    // A week that has just turned is still taken, and what was made in it alone is owed to its board.
    if (week < FenkWeek::OldestOpen() || week > FenkWeek::Current()) return;
    if (best > 0) boards.SubmitWeeklyScore(GameMode::Endless, best, week, {});
    if (stars > 0) boards.SubmitWeeklyStars(stars, week, {});
}

void PlayerProgress::RollOverWeeklySaveIfNeeded() {
    ISaveService& save = *_game.services.Save;
    const int week = FenkWeek::Current();
    // Tests for a different week and not for a later one, so a clock that was set back also starts
    // the records afresh.
    if (week == save.WeeklyWeekIndex()) return;
    // The board service books them on the device before they are cleared here, and sends them once it can. Where
    // there is none that can, as in a game alone, the device keeps them until there is.
    if (!_game.CanSubmit() && (save.WeeklyBest() > 0 || save.WeeklyStars() > 0))
        StorePastWeek(PastWeek{save.WeeklyWeekIndex(), save.WeeklyBest(), save.WeeklyStars()});
    // This reads the old week's number and records from the save, so it has to come before the
    // three lines that reset them.
    SubmitWeeklyRecords();
    save.SetWeeklyBest(0);
    save.SetWeeklyStars(0);
    save.SetWeeklyWeekIndex(week);
}

// The spending is the last condition tested, so no gems are taken while the gem currency is off,
// and a refused payment unlocks and reports nothing.
bool PlayerProgress::TryBuyPvp(int price, std::string_view exchangeType, std::string_view feature) {
    if (!_game.cfg.modes.gemCurrencyEnabled || !_game.services.Wallet->TrySpend(Currency::Gem, price)) return false;
    _game.services.Save->SetPvpUnlocked(true);
    _game.Analytics().CurrencySpent(Currency::Gem, price, AnalyticsScreens::MainMenu, exchangeType);
    _game.Analytics().FeatureUnlocked(feature, AnalyticsScreens::MainMenu);
    return true;
}

void PlayerProgress::CountStartedRun() {
    ISaveService& save = *_game.services.Save;
    save.SetLifetimeRuns(SaturatingAdd(save.LifetimeRuns(), 1));
}

void PlayerProgress::RecordFinishedProfileRun() {
    ISaveService& save = *_game.services.Save;
    save.SetCompletedRuns(SaturatingAdd(save.CompletedRuns(), 1));
}

// Reads score mode, stars and gems from the simulation, which must still hold the finished run.
// Nothing is sent from here: the returned flags tell SubmitRunEnd what to send.
PlayerProgress::BookedRun PlayerProgress::BookRunEnd(int score, bool isNewBest, bool counts, Pickups pickups) {
    BookedRun booked{.score = score, .best = isNewBest};
    if (counts) RecordFinishedProfileRun();
    if (isNewBest) SaveBest(_game.sim.Mode, score);
    booked.weeklyBest = RecordWeeklyBest(score);
    booked.stars = RecordStars();
    if (pickups == Pickups::Bank) BankRunPickups(RunPickups());
    // The amounts are kept in memory as well as added to the stored record, so that the release
    // takes away exactly what was added, even when the simulation has moved on to another run by
    // then.
    if (pickups == Pickups::HoldForVerdict) Hold(*(_held = RunPickups()), +1);
    return booked;
}

void PlayerProgress::SubmitRunEnd(const BookedRun& booked) {
    _game.services.Wallet->Settle();
    if (booked.best) SubmitNewBest(booked.score);
    if (booked.weeklyBest) SubmitWeeklyBest(booked.score);
    if (booked.stars) SubmitStars();
}

void PlayerProgress::RecordNewBest(int score) {
    SaveBest(_game.sim.Mode, score);
    SubmitNewBest(score);
}

void PlayerProgress::SubmitNewBest(int score) {
    // The ghost is tried before the test for a submit, since BuildGhostRun has conditions of its
    // own.
    _ownGhost.PublishGhostRun(_ownGhost.BuildGhostRun(score), LeaderboardPeriod::Global);
    if (!_game.CanSubmit()) return _game.Analytics().ScoreSubmitted(_game.ModeTag(), score, "offline", 0);

    // The mode's tag is taken now, as the game may be in another mode when the answer comes.
    const auto onDone = [this, score, mode = _game.ModeTag()](bool ok) {
        _game.Analytics().ScoreSubmitted(mode, score, ok ? "success" : "failed", 0);
        if (ok) ScoreAccepted.Raise(LeaderboardPeriod::Global);
    };
    _game.services.Leaderboard->SubmitScore(_game.sim.Mode, score, WhileAlive(*this, onDone));
}

bool PlayerProgress::RecordWeeklyBest(int score) {
    if (_game.sim.Mode != GameMode::Endless) return false;
    ISaveService& save = *_game.services.Save;
    // The roll-over has to come before the comparison. With 900 left from last week, a first run
    // of 300 in the new week would otherwise be turned down, while against the reset 0 it counts.
    RollOverWeeklySaveIfNeeded();
    if (score <= save.WeeklyBest()) return false;
    save.SetWeeklyBest(score);
    return true;
}

void PlayerProgress::SubmitWeeklyBest(int score) {
    if (!_game.CanSubmit()) return;
    // The ghost is built now, since the next run may be on by the time of the answer.
    const auto onDone = [this, ghost = _ownGhost.BuildGhostRun(score)](bool ok) {
        if (!ok) return;
        _ownGhost.PublishGhostRun(ghost, LeaderboardPeriod::Weekly);
        ScoreAccepted.Raise(LeaderboardPeriod::Weekly);
    };
    const ISaveService& save = *_game.services.Save;
    _game.services.Leaderboard->SubmitWeeklyScore(_game.sim.Mode, score, save.WeeklyWeekIndex(),
                                                  WhileAlive(*this, onDone));
}

// The stars go to the lifetime total first and, after the roll-over, to the week that is current
// now. The sums stop at the largest int instead of overflowing, and a run without stars changes
// nothing.
bool PlayerProgress::RecordStars() {
    const int stars = _game.sim.starsCollected;
    if (stars < 1) return false;
    ISaveService& save = *_game.services.Save;
    save.SetTotalStars(SaturatingAdd(save.TotalStars(), stars));
    RollOverWeeklySaveIfNeeded();
    save.SetWeeklyStars(SaturatingAdd(save.WeeklyStars(), stars));
    return true;
}

void PlayerProgress::SubmitStars() {
    if (!_game.CanSubmit()) return;
    const ISaveService& save = *_game.services.Save;
    // Both calls send the running totals and not the run's own stars, so a submit that was lost is
    // made good by the next one.
    _game.services.Leaderboard->SubmitStars(save.TotalStars(), {});
    _game.services.Leaderboard->SubmitWeeklyStars(save.WeeklyStars(), save.WeeklyWeekIndex(), {});
}

PlayerProgress::Amounts PlayerProgress::RunPickups() const {
    return {_game.sim.starsCollected, _game.cfg.modes.gemCurrencyEnabled ? _game.sim.gemsCollected : 0};
}

void PlayerProgress::BankRunPickups(const Amounts& amounts) {
    Bank(Currency::Star, amounts[0]);
    Bank(Currency::Gem, amounts[1]);
}

// With 30 held, adding 12 stores 42 and taking 12 stores 18. Taking 12 from 5 stores 0, and a
// negative stored value counts as 0. Amounts of 0 or less are skipped, which leaves their key
// unwritten.
void PlayerProgress::Hold(const Amounts& amounts, int sign) {
    Preferences& prefs = Device::Prefs();
    for (std::size_t index = 0; index < HeldKeys.size(); ++index) {
        if (amounts[index] <= 0) continue;
        const int held = std::max(prefs.GetInt(HeldKeys[index]), 0);
        prefs.SetInt(HeldKeys[index], std::max(SaturatingAdd(held, sign * amounts[index]), 0));
    }
    if (!prefs.HoldsSaves()) prefs.Save();
}

void PlayerProgress::ReleaseHeldPickups(bool bank) {
    // Emptying the member first makes a second call for the same run do nothing, so its pickups
    // cannot be banked twice.
    const std::optional<Amounts> held = std::exchange(_held, std::nullopt);
    if (!held) return;
    {
        // The bank and the cleared record never part, so that a kill between them neither loses nor repeats it.
        const Preferences::OneWrite oneWrite = Device::Prefs().HoldSaves();
        if (bank) BankRunPickups(*held);
        Hold(*held, -1);
        FaultPoint::Reach("releasing a run's pickups at its verdict");
    }
    FaultPoint::Reach("a run's pickups released at its verdict");
    // Settled after the block, when the hold on saves has ended and the wallet's new debt is no
    // longer part of an open write.
    if (bank) _game.services.Wallet->Settle();
}

// Works from the stored record and not from `_held`, and cannot tell an earlier launch's pickups
// from this one's. It therefore has to run before a run of this launch holds anything, or that run
// would be banked ahead of its verdict.
void PlayerProgress::BankPickupsLeftHeld() {
    Preferences& prefs = Device::Prefs();
    Amounts left{};
    for (std::size_t index = 0; index < HeldKeys.size(); ++index) left[index] = prefs.GetInt(HeldKeys[index]);
    if (std::ranges::none_of(left, [](int amount) { return amount > 0; })) return;
    Log::Info("[Progress] Banking what a run left held for a verdict that it never saw: {} stars, {} gems.", left[0],
              left[1]);
    {
        const Preferences::OneWrite oneWrite = prefs.HoldSaves();
        BankRunPickups(left);
        Hold(left, -1);
        FaultPoint::Reach("banking what a run left held");
    }
    FaultPoint::Reach("what a run left held banked");
    _game.services.Wallet->Settle();
}

// The amounts of a run without stars or gems are dropped here, so neither the wallet nor the
// analytics sees an empty gain.
void PlayerProgress::Bank(Currency currency, int amount) {
    if (amount <= 0) return;
    _game.services.Wallet->Add(currency, amount);
    _game.Analytics().CurrencyGained(currency, amount, "gameplay", "run_reward");
}

} // namespace tendrio::game
