#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/core/config/CompetitionConfig.h"
#include "game/core/content/TendrioColor.h"

namespace tendrio::game {

class FenkSim;

/// A race of four heroes over a fixed distance: the player and three bots, each on a simulation of its own with the
/// same seed. A crash costs time and never ends the race. The driver steps the player's simulation, then calls Tick;
/// the race panels read the racers. Distances are metres, which are points of distance score.
class ChallengerRace {
public:
    static constexpr int RacerCount = 4;

    struct Racer {
        std::string Name;
        FenkSim* Sim = nullptr;
        float Distance = 0;    ///< The furthest reached.
        float RespawnLeft = 0; ///< Seconds; 0 while racing.
        float FinishTime = -1;
        int Place = 0; ///< From 1.
        int Deaths = 0;
        TendrioColor Color{};

        // A bot's thumb; times in seconds.
        float GrappleTime = 0;  ///< How long the rope has been held.
        float ReleaseTime = 0;  ///< Until it may grab again.
        float ReactionLeft = 0; ///< Until its next decision.
        float Skill = 0;
        int LastAnchor = 0;

        bool Finished() const { return FinishTime >= 0; }
    };

    /// `local` is the player's simulation, already reset for the run, and must outlive the race. A racer without a
    /// colour takes the one of its own number.
    ChallengerRace(FenkSim& local, const std::array<std::string, RacerCount>& names, const ChallengerRaceConfig& config,
                   std::span<const TendrioColor> colors = {});
    ~ChallengerRace();

    /// The player is the first.
    const std::array<Racer, RacerCount>& Racers() const { return _racers; }
    /// The racers' indexes, the leader first.
    const std::array<int, RacerCount>& Order() const { return _order; }
    float FinishDistance() const { return _finishDistance; }
    float Elapsed() const { return _elapsed; }
    bool HasStarted() const { return _hasStarted; }
    bool Complete() const;

    void Tick(float dt);
    /// Negative when racer `a` is ahead of racer `b`. A tie goes to the lower index.
    int Compare(int a, int b) const;

    /// One step of a bot's thumb, which presses and releases as a player would.
    static void DriveBot(Racer& racer, float dt);

private:
    bool IsBot(const Racer& racer) const { return &racer != &_racers.front(); }
    void WaitOnGrid(float dt);
    void Race(float dt);
    void WaitToRespawn(Racer& racer, float dt);
    void Run(Racer& racer, float dt, float stepStart);
    void RankRacers();

    std::vector<std::unique_ptr<FenkSim>> _botSims;
    std::array<Racer, RacerCount> _racers;
    std::array<int, RacerCount> _order{0, 1, 2, 3};
    float _finishDistance;
    float _respawnSeconds;
    float _protectionSeconds;
    float _elapsed = 0;
    bool _hasStarted;
};

} // namespace tendrio::game
