#pragma once

#include <array>
#include <string>

#include "game/core/config/GameConfig.h"
#include "game/core/race/ChallengerRace.h"
#include "game/core/sim/FenkSim.h"

namespace tendrio::game {

/// A real race over the usual distance whose racers stand still until they are moved by hand, for showing the race
/// screens in any state. Its user links `game_core`.
class StagedRace {
public:
    static constexpr int RacerCount = ChallengerRace::RacerCount;

    /// It waits on the grid until the first move.
    explicit StagedRace(const std::array<std::string, RacerCount>& names) : _race(OnTheGrid(_sim), names, {}) {}

    const ChallengerRace& Race() const { return _race; }

    /// Lets `seconds` pass, at the end of which the racers have come this many metres.
    void MoveTo(const std::array<float, RacerCount>& metres, float seconds = 1) {
        if (!_race.HasStarted()) Start();
        for (int index = 0; index < RacerCount; ++index) SimOf(index).distanceScore = metres[index];
        _race.Tick(seconds);
    }

    void Crash(int racer) {
        SimOf(racer).State = GameState::GameOver;
        _race.Tick(Moment);
    }

private:
    static constexpr float Moment = 0.0001f;

    static FenkSim& OnTheGrid(FenkSim& sim) {
        sim.ResetRun();
        sim.State = GameState::Starting;
        return sim;
    }

    FenkSim& SimOf(int racer) const { return *_race.Racers()[racer].Sim; }

    void Start() {
        _sim.State = GameState::Playing;
        _race.Tick(Moment);
        for (int index = 0; index < RacerCount; ++index) SimOf(index).State = GameState::Paused;
    }

    GameConfig _config;
    FenkSim _sim{390, 844, _config};
    ChallengerRace _race;
};

} // namespace tendrio::game
