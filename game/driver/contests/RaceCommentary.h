#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/core/race/ChallengerRace.h"

namespace tendrio::game {

class GameContext;

/// What the player is told during one race: changes of place, which bot has just passed or been passed, and the
/// seconds to a respawn. Time is the race's own.
class RaceCommentary {
public:
    static constexpr int BotCount = ChallengerRace::RacerCount - 1;

    RaceCommentary(const GameContext& game, const ChallengerRace& race) : _game(game), _race(race) {}

    /// After every step of the race.
    void Tick(float dt);

    /// Empty when there is none.
    std::string_view Notice() const;
    /// From 0 to 1: it swells and fades after the bot and the player have changed places.
    float OvertakeFlash(int bot) const;

private:
    enum class Side { Unknown, Ahead, Behind };
    struct Bot {
        Side side = Side::Unknown;
        float overtakeTimer = 0;
    };

    void WatchOvertakes(float dt);
    void AnnouncePlace(int place);
    void VoiceRespawn();

    const GameContext& _game;
    const ChallengerRace& _race;
    std::array<Bot, BotCount> _bots;
    int _raceLastPlace = 0;
    std::string _raceNotice;
    float _raceNoticeUntil = 0;
    float _raceNextPassSound = 0;
    int _raceRespawnSound = 0;
};

} // namespace tendrio::game
