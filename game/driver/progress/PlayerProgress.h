#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "game/core/services/Currency.h"
#include "game/core/services/Leaderboard.h"
#include "game/core/sim/GameMode.h"
#include "platform/base/Event.h"

namespace tendrio::game {

class GameContext;
class OwnGhost;

/// What runs leave behind: the bests, the week's records, the run counts and the banked pickups. All is saved at once.
/// The device's records are what the boards are owed: each is submitted when it is made, and all of them again once the
/// backend is ready or the player has a name, so that what a refused submit, a kill or play without the account left
/// unsent reaches the boards.
class PlayerProgress : public Tracked {
public:
    PlayerProgress(GameContext& game, OwnGhost& ownGhost);

    /// That period's board has taken a new score of the player's.
    Event<LeaderboardPeriod> ScoreAccepted;

    /// The mode that the menu shows and the last run used.
    GameMode SelectedMode() const { return _selectedMode; }
    void SelectMode(GameMode mode);
    /// As the device's save has it now, so that a best that the save took in later, as a file that reads again, counts.
    int CurrentBest(GameMode mode) const;

    /// Where the account knows of a higher best than this device.
    void AdoptBackendBests();
    /// The bests, the stars and this week's records, as the device has them.
    void SubmitLocalRecords();
    void RollOverWeeklySaveIfNeeded();

    /// Spends gems on what opens both the challenger and versus rooms. The names are for analytics.
    bool TryBuyPvp(int price, std::string_view exchangeType, std::string_view feature);

    void CountStartedRun();

    /// What a run's end booked, for the boards.
    struct BookedRun {
        int score = 0;
        bool best = false, weeklyBest = false, stars = false;
    };
    /// What a run's end does with the run's pickups.
    enum class Pickups {
        /// The run earns nothing, or booked them already.
        None,
        Bank,
        /// Its round goes on, and they are the player's only once it is decided for somebody.
        HoldForVerdict,
    };
    /// The run's count (when `counts`), its best and the week's, its stars as the device counts them and its pickups as
    /// the wallet owes them to the account or held for its round's verdict, all to be kept in the caller's one write of
    /// the device's preferences: a kill keeps all of it or none, and what is owed is given once, at the latest on the
    /// next start.
    BookedRun BookRunEnd(int score, bool isNewBest, bool counts, Pickups pickups);
    /// Once the caller's write is over: the wallet passes on what the run owes, and the boards and the ghosts get what
    /// the run booked, also when the device could not write it: a board ahead of the device is better than a run lost.
    void SubmitRunEnd(const BookedRun& booked);
    /// A best made outside a run's end, kept and submitted at once.
    void RecordNewBest(int score);
    /// What the run held for its verdict, in one write of the device's preferences with the held record cleared: banked
    /// for a round decided for somebody, or given up for one that the lost connection decided for nobody. Does nothing
    /// when the run holds nothing.
    void ReleaseHeldPickups(bool bank);
    /// What a run held for a verdict that this launch never saw, as the game was killed or quit first: its player left
    /// the round, and so banks it, once, in one write that clears the record.
    void BankPickupsLeftHeld();

private:
    void RecordFinishedProfileRun();
    bool RecordWeeklyBest(int score);
    bool RecordStars();
    void SubmitNewBest(int score);
    void SubmitWeeklyBest(int score);
    void SubmitStars();
    void SaveBest(GameMode mode, int value);
    /// Those of the week that the save holds, while the boards still take that week.
    void SubmitWeeklyRecords();
    void SubmitWeekly(int week, int best, int stars);
    void Bank(Currency currency, int amount);
    /// Stars and gems, as the wallet banks them.
    using Amounts = std::array<int, 2>;
    Amounts RunPickups() const;
    void BankRunPickups(const Amounts& amounts);
    /// Adds to the held record, or takes from it.
    static void Hold(const Amounts& amounts, int sign);

    GameContext& _game;
    OwnGhost& _ownGhost;
    GameMode _selectedMode;
    /// What this launch's run holds for its verdict.
    std::optional<Amounts> _held;
};

} // namespace tendrio::game
