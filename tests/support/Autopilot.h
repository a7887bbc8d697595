#pragma once

#include <algorithm>

#include "game/core/sim/FenkSim.h"

namespace tendrio::game {

/// A thumb that plays tolerably, for tests, the gallery and the benchmarks: it dives, and brakes on the rope before
/// it outruns the camera. It is blind to hazards, so its runs meet them all. It draws no random numbers.
class Autopilot {
public:
    /// `nerve` is how far down the view, as a share of its height, it lets the hero drop before it grabs.
    explicit Autopilot(float nerve = 0.6f) : _nerve(nerve) {}

    /// Whether the pointer should be down now, for a caller that has a pointer of its own.
    bool WantsPointerDown(const FenkSim& sim) const {
        if (sim.State != GameState::Playing || sim.StarModeActive()) return false;
        if (sim.player.attached) return !SwingIsSpent(sim);
        // A touch that holds no rope has to lift before it can try again.
        return !sim.pointerHeld && sim.player.vy > DiveSpeed && IsLow(sim) && sim.NearestAnchor();
    }

    /// Presses or releases as it sees fit, then advances the run by one step.
    void Step(FenkSim& sim) const {
        if (!WantsPointerDown(sim)) {
            if (sim.pointerHeld || sim.player.attached) sim.ReleasePointer();
        } else if (!sim.pointerHeld) {
            sim.PressPointer();
        }
        sim.Step(FenkSim::StepSeconds);
    }

    /// Resets to the seed's level and drops the hero from its hanging start.
    static void StartRun(FenkSim& sim, std::int32_t seed) {
        sim.SetRunSeed(seed);
        sim.ResetRun();
        sim.BeginHangingStart();
        sim.Drop();
    }

private:
    static constexpr float DiveSpeed = 200;
    static constexpr float ShortestHold = 0.2f;
    static constexpr float LongestHold = 1.5f;
    static constexpr float LookAheadSeconds = 0.25f;

    bool IsLow(const FenkSim& sim) const {
        const float gain = std::max(0.0f, sim.player.vy - sim.cameraVelocity) * LookAheadSeconds;
        return sim.player.y + gain - sim.cameraY > _nerve * sim.viewH;
    }

    bool SwingIsSpent(const FenkSim& sim) const {
        const float held = sim.player.grappleHoldTime;
        return held > LongestHold || (held > ShortestHold && !IsLow(sim));
    }

    float _nerve;
};

} // namespace tendrio::game
