#pragma once

#include "game/core/sim/RunState.h"
#include "game/core/sim/hero/Decay.h"

namespace tendrio::game {

/// Moves the view down the shaft. It lags behind a diving hero on purpose: outrunning it ends the run.
class ChaseCamera {
public:
    /// How far down the view the hero is held, as a share of its height.
    static constexpr float HeroFrame = 0.34f;
    /// The same for a racer that is being watched or is waiting to respawn.
    static constexpr float SpectatorFrame = 0.42f;

    explicit ChaseCamera(RunState& run) : _run(run) {}

    void UpdateCamera(float dt);
    /// Whether the hero has dropped out below the view.
    bool LostHero() const {
        constexpr float GraceBelowView = 72;
        return !_run.starMode && _run.player.y - _run.cameraY > _run.viewH + GraceBelowView;
    }
    /// From here the view glides into star mode's framing, instead of jumping.
    void BeginStarMode();
    void Spectate(float depth, float dt);

private:
    void Chase(float dt);
    void RideWithStarMode(float dt);
    float StarModeCameraMark() const;

    RunState& _run;
    // What is left after a second, of the gap to the wanted speed and of the offset from star mode's framing.
    Decay _speedGap{0.0008f};
    Decay _glide{0.002f};
    float _starModeOffset = 0;
};

} // namespace tendrio::game
