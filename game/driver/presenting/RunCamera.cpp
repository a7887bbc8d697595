/*
 * Each `Tick` computes how much of the view the lens shows, places it inside the view's edges,
 * eases its roll and sets the glow. The zoom factors multiply, so the opening, the powers and the
 * punches can overlap: factors below 1 bring the lens closer, those above 1 widen it. Only the
 * roll carries over from frame to frame.
 */
#include "game/driver/presenting/RunCamera.h"

#include "game/driver/GameContext.h"
#include "game/driver/effects/RunEffects.h"
#include "game/driver/opening/RunOpening.h"
#include "game/driver/setup/FenkBootstrap.h"
#include "platform/graphics/Camera.h"
#include "platform/scene/Transform.h"

namespace tendrio::game {
namespace {

constexpr float ClosestZoom = 0.15f;
constexpr float BombPunch = 0.075f;
constexpr float RollGapLeftAfterASecond = 0.0025f;
constexpr float Level = 0.01f;

// A configured zoom below 1 counts as 1, so this can only widen. A zoom of 1.2 at level 0.5 gives
// 1.1.
float Widened(float zoom, float level) {
    return Lerp(1, std::max(1.0f, zoom), level);
}

// Squaring lets the punch ease out: a depth of 0.075 gives 0.925 at full pulse and about 0.981 at
// half.
float Punched(float depth, float pulse) {
    return 1 - depth * pulse * pulse;
}

/// As near to `wanted` as shows nothing beyond the view; its middle when the lens is wider than the view.
float KeptInside(float wanted, float halfLens, float viewSize) {
    // The first case also keeps `Clamp` from getting a lower bound above its upper one.
    return 2 * halfLens >= viewSize ? viewSize / 2 : Clamp(wanted, halfLens, viewSize - halfLens);
}

} // namespace

RunCamera::RunCamera(const GameContext& game, GameObject& host, const RunEffects& effects, const RunOpening& opening)
    : _game(game),
      _effects(effects),
      _opening(opening),
      _camera(FenkBootstrap::SetupCamera(host, ViewW, ViewH)),
      _postFx(FenkPostFx::Attach(&FenkBootstrap::SetupPostProcessing(host))) {}

void RunCamera::Tick(float frameTime) {
    Frame(HalfHeight());
    Roll(frameTime);
    if (!_postFx) return;
    // The stronger glow wins; the two are not added.
    _postFx->SetEnergy(std::max(_game.sim.starModeSize01 * _game.cfg.starModeJuice.postFx,
                                _effects.invincible.level * _game.cfg.shieldLook.postFx));
}

float RunCamera::HalfHeight() const {
    const GameConfig& cfg = _game.cfg;
    const Pulses& pulses = _effects.pulses;
    const float opening = Lerp(Clamp(cfg.runStart.introZoom, ClosestZoom, 1), 1, _opening.Zoom01());
    const float powers = Widened(cfg.starModeJuice.zoom, _game.sim.starModeSize01) *
                         Widened(cfg.shieldLook.zoom, _effects.invincible.level);
    const float punches = Punched(cfg.shieldLook.cameraPunch, pulses.invinciblePunch) *
                          Punched(cfg.starModeJuice.cameraPunch, pulses.starPunch) *
                          Punched(cfg.vacuum.cameraPunch, pulses.vacuumPunch) * Punched(BombPunch, pulses.bombPunch);
    return ViewH / 2 * opening * powers * punches;
}

void RunCamera::Frame(float halfHeight) {
    const Vector2 wanted = Lerp(_game.InView(_game.sim.player), Vector2{ViewW / 2, ViewH / 2}, _opening.Zoom01());
    Transform& place = _camera.GetTransform();
    _camera.SetOrthographicSize(halfHeight);
    // View y grows downwards and world y upwards, hence the flip. The depth is left as it was.
    place.SetLocalPosition({KeptInside(wanted.x, halfHeight * _camera.Aspect(), ViewW),
                            KeptInside(ViewH - wanted.y, halfHeight, ViewH), place.LocalPosition().z});
}

void RunCamera::Roll(float frameTime) {
    const float lean = Clamp(_game.sim.player.vx / std::max(1.0f, _game.cfg.starMode.lateralSpeed), -1, 1);
    const float target = -Clamp01(_game.sim.starModeSize01) * lean * std::max(0.0f, _game.cfg.starModeJuice.cameraRoll);
    // The power makes the easing independent of frame rate: after half a second 0.05 of the gap is
    // left, whether in one step or thirty.
    _camRoll = Lerp(_camRoll, target, 1 - std::pow(RollGapLeftAfterASecond, frameTime));
    _camera.GetTransform().SetLocalAngle(std::abs(_camRoll) > Level ? _camRoll : 0);
}

} // namespace tendrio::game
