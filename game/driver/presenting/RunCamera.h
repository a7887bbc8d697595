#pragma once

#include <optional>

#include "game/driver/setup/FenkPostFx.h"

namespace tendrio {
class Camera;
class GameObject;
} // namespace tendrio

namespace tendrio::game {

class GameContext;
class RunEffects;
class RunOpening;

/// The lens on the view: the close-up of the hanging start, and the zoom, punches, roll and glow of the powers. The
/// view itself follows the hero inside the simulation.
class RunCamera {
public:
    RunCamera(const GameContext& game, GameObject& host, const RunEffects& effects, const RunOpening& opening);

    void Tick(float frameTime);

private:
    float HalfHeight() const;
    void Frame(float halfHeight);
    void Roll(float frameTime);

    const GameContext& _game;
    const RunEffects& _effects;
    const RunOpening& _opening;
    Camera& _camera;
    std::optional<FenkPostFx> _postFx;
    /// In degrees.
    float _camRoll = 0;
};

} // namespace tendrio::game
