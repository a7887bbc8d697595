#pragma once

#include <array>
#include <optional>
#include <string>

#include "game/driver/contests/RaceCommentary.h"
#include "platform/base/Handle.h"

namespace tendrio::game {

class BotRunner;
class DuelSession;
class IRunFlow;
class ProfilePrompt;

/// The race of the player and three bots, from its lobby to its result card. The lobby's search is only for show: the
/// field is drawn at once and revealed one by one. No server is needed.
class RaceFlow : public Tracked {
public:
    RaceFlow(GameContext& game, IRunFlow& flow, ProfilePrompt& profile, DuelSession& duel, BotRunner& bots);

    void ShowRaceLobby();
    /// Every frame, on real time.
    void TickRaceSearch();
    bool Searching() const { return _search.has_value(); }
    /// Every fixed step, after the player's simulation.
    void TickChallengerRace(float dt);
    /// Every frame.
    void PresentRaceResultIfReady();
    /// A race that the player has not finished is reported as quit. It shows no screen.
    void LeaveChallengerRace();

    /// Null unless a race is on and its result not yet shown.
    const ChallengerRace* Race() const;
    /// While there is a `Race()`.
    const RaceCommentary& Commentary() const { return *_commentary; }

private:
    static constexpr int RacerCount = ChallengerRace::RacerCount;

    struct Search {
        /// The next to be revealed; past the last, the race is about to start.
        std::size_t slot = 1;
        float secondsLeft = 0;
    };

    std::string PlayerName() const;
    void BeginRaceSearch();
    void DrawField();
    void RevealNextRacer();
    void CloseRaceLobby();

    void StartRaceRun();
    void BookFinish();
    void FollowLeader(float dt);
    void Report(std::string_view status, int score);

    GameContext& _game;
    IRunFlow& _flow;
    ProfilePrompt& _profile;
    DuelSession& _duel;
    BotRunner& _bots;

    std::optional<Search> _search;
    /// The player is the first.
    std::array<std::string, RacerCount> _raceNames;
    std::array<TendrioColor, RacerCount> _raceColors{};

    std::optional<ChallengerRace> _race;
    std::optional<RaceCommentary> _commentary;
    /// Seconds for which the camera stays with the player; none until the player's finish is booked.
    std::optional<float> _raceFinishCelebrate;
};

} // namespace tendrio::game
