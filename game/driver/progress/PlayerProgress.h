#pragma once

#include <array>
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
    int CurrentBest(GameMode mode) const { return _bests[GameModes::Timed(mode)]; }

    /// Where the account knows of a higher best than this device.
    void AdoptBackendBests();
    /// The bests, the stars and this week's records, as the device has them.
    void SubmitLocalRecords();
    void RollOverWeeklySaveIfNeeded();

    /// Spends gems on what opens both the challenger and versus rooms. The names are for analytics.
    bool TryBuyPvp(int price, std::string_view exchangeType, std::string_view feature);

    void CountStartedRun();
    // The steps of booking the run that has just ended.
    void RecordFinishedProfileRun();
    void RecordNewBest(int score);
    void RecordWeeklyBest(int score);
    /// The run's stars as the device counts them and, when `banks`, its pickups as the wallet owes them to the
    /// account, in one write of the device's preferences: a kill keeps both or neither, and what is owed is given
    /// once, at the latest on the next start.
    void BookStars(bool banks);

private:
    void RecordStars();
    void BankRunPickups();
    void SaveBest(GameMode mode, int value);
    void Bank(Currency currency, int amount);

    GameContext& _game;
    OwnGhost& _ownGhost;
    GameMode _selectedMode;
    /// Endless, then time trial.
    std::array<int, 2> _bests;
};

} // namespace tendrio::game
