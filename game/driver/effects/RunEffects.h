#pragma once

#include <span>
#include <string>
#include <vector>

#include "game/core/sim/EffectRecords.h"
#include "game/driver/effects/Backdrop.h"

namespace tendrio::game {

class FenkSpriteWorld;
class GameContext;
struct SimEvent;

/// A blow to the picture and to the clock. Each part raises its level and never lowers it.
struct Jolt {
    /// In view units.
    float shake = 0;
    /// The alpha of the black fade.
    float flash = 0;
    /// These two in real seconds.
    float freeze = 0;
    float slowMo = 0;
};

/// Levels from 0 to 1 that an event raises and that then fall back to 0 by themselves. A wash tints the screen, a shock
/// is a ring that spreads from the hero, and a punch is a short zoom.
struct Pulses {
    float timeBonusPulse = 0, missPulse = 0, comboPulse = 0, shieldPulse = 0;
    float starWash = 0, starShock = 0, starPunch = 0;
    float invincibleWash = 0, invincibleShock = 0, invinciblePunch = 0;
    float vacuumWash = 0, vacuumShock = 0, vacuumPunch = 0;
    float bombWash = 0, bombPunch = 0, bombAfterglow = 0;
};

/// The look of a power that lasts a while.
struct TimedLook {
    /// The power's whole length in seconds.
    float total = 0;
    /// From 0 to 1: it swells as the power begins and fades as it ends.
    float level = 0;
    float emissionTimer = 0;
};

/// All in a run that is only for show and soon over: shake, pulses, particles, popups, freezes and slow motion. It
/// draws on the shared random source and never changes the simulation. A pause holds it still.
class RunEffects {
public:
    RunEffects(GameContext& game, FenkSpriteWorld& world);

    Pulses pulses;
    TimedLook invincible;
    TimedLook vacuum;
    Backdrop backdrop;

    void Reset();
    void UpdatePresentation(float dt);
    /// Every frame of play; the faster the fall, the more.
    void EmitSpeedLines(float dt);
    /// Spends the frame on a freeze, if one is on. A race has neither freezes nor slow motion.
    bool HoldFreezeFrame(float frameTime);
    /// Spends the frame on slow motion likewise, and gives the factor on its time.
    float SlowMoScale(float frameTime);

    void Raise(const Jolt& jolt);
    /// Whatever the shake and the flash were: the end of a run outweighs the blows before it.
    void SetShakeAndFlash(float shake, float flash) {
        _jolt.shake = shake;
        _jolt.flash = flash;
    }
    /// The oldest make room beyond the tuning's `maxParticles`.
    void Emit(const Particle& particle);
    void Burst(const SimEvent& at, int count, Color color, float speed);
    /// In view coordinates, and kept clear of the view's edges.
    void SpawnPopup(std::string text, Color color, float screenX, float screenY);
    void SpawnPopup(const SimEvent& at, float rise, std::string text, Color color);
    void SpawnHitElectricOnBall();

    /// Tints that cycle with the ambient time; `offset` shifts them by a fraction of a cycle.
    Color InvincibleHue(float offset = 0) const;
    Color VacuumHue(float alpha = 1, float offset = 0) const;
    Color BombHue(float alpha = 1, float offset = 0) const;

    float ScreenShake() const { return _jolt.shake; }
    float Flash() const { return _jolt.flash; }
    /// From 0 to 1, as the hero nears the bottom of the view.
    float DangerProximity() const { return _dangerProximity; }
    std::span<const Particle> Particles() const { return _particles; }
    std::span<const SpeedLine> SpeedLines() const { return _speedLines; }
    std::span<const FloatPopup> Popups() const { return _popups; }

private:
    void TickInvincibleLook(float dt);
    void TickVacuumLook(float dt);
    void EmitInvincibleSpark();
    void EmitVacuumMote();
    void TickDanger(float dt);
    void UpdateParticles(float dt);
    void SpawnSpeedLine();

    GameContext& _game;
    FenkSpriteWorld& _world;
    Jolt _jolt;
    float _dangerProximity = 0;
    std::vector<Particle> _particles;
    std::vector<SpeedLine> _speedLines;
    std::vector<FloatPopup> _popups;
};

} // namespace tendrio::game
