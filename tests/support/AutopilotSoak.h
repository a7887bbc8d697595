#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>

#include "tests/support/Autopilot.h"

namespace tendrio::game {

/// Plays whole runs with the autopilot, each with one revive, and keeps a digest of everything that they report. Two
/// builds that play the same seeds under the same tuning must come to the same digest.
class AutopilotSoak {
public:
    AutopilotSoak(const GameConfig& config, GameMode mode, GameplayDifficulty tier)
        : _sim(FenkSim::GameViewWidth, FenkSim::GameViewHeight, config) {
        _sim.Mode = mode;
        _sim.SetDifficultyOverride(tier);
    }

    void Play(int seed) {
        const Autopilot autopilot(0.5f + 0.05f * static_cast<float>(seed % 8));
        Autopilot::StartRun(_sim, seed);
        PlayOn(autopilot);
        _sim.Revive(0.9f, 1.6f, 220);
        PlayOn(autopilot);
    }

    /// Whether every position, speed, score and event so far was a finite number.
    bool Sound() const { return !unsoundSeed; }

    std::uint32_t digest = 0;
    std::set<SimEventKind> seen;
    /// The seed of the first run in which a number was not finite.
    std::optional<std::int32_t> unsoundSeed;

private:
    static constexpr int LongestLife = 40 * 120;

    void PlayOn(const Autopilot& autopilot) {
        for (int step = 0; step < LongestLife && _sim.State == GameState::Playing; ++step) {
            autopilot.Step(_sim);
            const Player& hero = _sim.player;
            if (!std::isfinite(hero.x + hero.y + hero.vx + hero.vy + _sim.cameraY + _sim.score)) {
                Unsound();
                return;
            }
            for (const SimEvent& event : _sim.Events) Record(event);
            _sim.Events.clear();
        }
    }

    void Record(const SimEvent& event) {
        seen.insert(event.Kind);
        for (const float value : {static_cast<float>(event.Kind), event.X, event.Y, event.Amount, _sim.score}) {
            if (!std::isfinite(value)) Unsound();
            digest = std::rotl(digest, 5) * 31 + std::bit_cast<std::uint32_t>(value);
        }
    }

    void Unsound() {
        if (!unsoundSeed) unsoundSeed = _sim.RunSeed();
    }

    FenkSim _sim;
};

} // namespace tendrio::game
