/*
 * Holds the run's decaying visual state and moves it on once a frame. Callers raise levels and add
 * particles, speed lines and popups; UpdatePresentation then lowers the levels, ages the records
 * and drops the spent ones. Freeze and slow motion are spent apart from that, by HoldFreezeFrame
 * and SlowMoScale. The simulation is only read here: the hero's position, the camera, the time
 * left to each power and the ambient time that drives the tints.
 */
#include "game/driver/effects/RunEffects.h"

#include "game/driver/GameContext.h"
#include "game/driver/effects/Curves.h"
#include "game/rendering/FenkSpriteWorld.h"
#include "platform/async/Waits.h"
#include "platform/base/Random.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"

namespace tendrio::game {
namespace {

/// Per second.
constexpr std::pair<float Pulses::*, float> PulseDecays[] = {
    {&Pulses::timeBonusPulse, 1.5f},  {&Pulses::missPulse, 2.8f},      {&Pulses::comboPulse, 2.4f},
    {&Pulses::shieldPulse, 2},        {&Pulses::starWash, 2.6f},       {&Pulses::starShock, 2.2f},
    {&Pulses::starPunch, 3.4f},       {&Pulses::invincibleWash, 3.4f}, {&Pulses::invincibleShock, 2.4f},
    {&Pulses::invinciblePunch, 3.4f}, {&Pulses::vacuumWash, 3.4f},     {&Pulses::vacuumShock, 2.2f},
    {&Pulses::vacuumPunch, 3.4f},     {&Pulses::bombWash, 3.2f},       {&Pulses::bombPunch, 3.4f},
    {&Pulses::bombAfterglow, 1.9f},
};
// View units per second, so a shake of 9 is gone after half a second.
constexpr float ShakeDecay = 18;
constexpr float FlashDecay = 2.6f;
constexpr float SlowMoFactor = 0.35f;

constexpr std::size_t MostPopups = 6;
constexpr float PopupSeconds = 0.95f;
// Over the 0.95 seconds of its life a popup climbs about 32 view units.
constexpr float PopupRiseSpeed = 34;

/// Sets the look's level from the seconds that its power has left.
void Follow(TimedLook& look, float remaining) {
    constexpr float SwellSeconds = 0.16f;
    constexpr float FadeSeconds = 0.5f;
    // The smaller of the two ramps wins. With a total of 5, 4.92 seconds left gives 0.08 / 0.16 =
    // 0.5 on the way in, and 0.25 left gives 0.5 on the way out. The total must be set when the
    // power begins: a remaining time at or above it gives 0.
    look.level = Clamp01(std::min((look.total - remaining) / SwellSeconds, remaining / FadeSeconds));
}

/// How many whole intervals this frame has completed.
int EmissionsDue(TimedLook& look, bool emitting, float interval, float dt) {
    // The timer drops to 0 whenever emission stops, so no backlog bursts out when it starts again.
    look.emissionTimer = emitting && look.level > 0 ? look.emissionTimer + dt : 0;
    int due = 0;
    // The remainder stays in the timer for the next frame: 0.12 seconds at an interval of 0.05
    // gives 2 emissions and keeps 0.02.
    for (; look.emissionTimer >= interval; look.emissionTimer -= interval) ++due;
    return due;
}

template <class Record>
void Age(std::vector<Record>& records, float dt) {
    // Lives go down before the sweep, so a record that runs out in this frame is gone before
    // anything moves or draws it. The sweep keeps the order of the rest, which lets the front of a
    // list stand for its oldest record.
    for (Record& record : records) record.life -= dt;
    std::erase_if(records, [](const Record& record) { return record.life <= 0; });
}

// The handle comes by value, so the coroutine holds its own copy through the wait. It is tested
// only afterwards, as the object may have gone in the meantime.
Task<> DestroyAfter(Handle<GameObject> object, float seconds) {
    co_await Delay(seconds);
    if (object) object->Destroy();
}

} // namespace

// The backdrop takes the parameter and not `_game`, which is declared after it and so is not yet
// bound when the backdrop is built.
RunEffects::RunEffects(GameContext& game, FenkSpriteWorld& world) : backdrop(game), _game(game), _world(world) {}

void RunEffects::Reset() {
    pulses = {};
    invincible = {};
    vacuum = {};
    _jolt = {};
    _dangerProximity = 0;
    _particles.clear();
    _speedLines.clear();
    _popups.clear();
    backdrop.Reset();
}

void RunEffects::Raise(const Jolt& jolt) {
    // Blows do not add up. A freeze of 0.1 seconds on top of 0.04 still running leaves 0.1, and a
    // weaker shake during a stronger one changes nothing.
    for (const auto part : {&Jolt::shake, &Jolt::flash, &Jolt::freeze, &Jolt::slowMo})
        _jolt.*part = std::max(_jolt.*part, jolt.*part);
}

bool RunEffects::HoldFreezeFrame(float frameTime) {
    // Slow motion is cleared here too, and SlowMoScale has no check for a race of its own, so this
    // has to run before it in the frame.
    if (_game.InChallengerRace()) _jolt.freeze = _jolt.slowMo = 0;
    // The answer rests on the level before this frame was taken off. A freeze of 0.02 with frames
    // of 0.016 holds two frames: the first leaves 0.004, the second leaves 0, and the third runs.
    return std::exchange(_jolt.freeze, MoveTowards(_jolt.freeze, 0, frameTime)) > 0;
}

float RunEffects::SlowMoScale(float frameTime) {
    // The frame in which slow motion runs out is still slowed as a whole. The time left is counted
    // in the caller's unslowed frame time, so the factor does not stretch its own duration.
    return std::exchange(_jolt.slowMo, MoveTowards(_jolt.slowMo, 0, frameTime)) > 0 ? SlowMoFactor : 1;
}

void RunEffects::UpdatePresentation(float dt) {
    // A pulse falls only if it has a row in the table, so a new member of Pulses needs one as
    // well. A rate of 2.4 brings a full pulse to 0 in about 0.42 seconds.
    for (const auto& [pulse, rate] : PulseDecays) pulses.*pulse = MoveTowards(pulses.*pulse, 0, rate * dt);
    _jolt.shake = MoveTowards(_jolt.shake, 0, ShakeDecay * dt);
    _jolt.flash = MoveTowards(_jolt.flash, 0, FlashDecay * dt);
    TickInvincibleLook(dt);
    TickVacuumLook(dt);
    TickDanger(dt);
    UpdateParticles(dt);
    Age(_speedLines, dt);
    Age(_popups, dt);
    for (FloatPopup& popup : _popups) popup.y -= PopupRiseSpeed * dt;
    backdrop.Tick(dt);
}

void RunEffects::TickInvincibleLook(float dt) {
    constexpr float SparkInterval = 0.05f;
    // The level must be fresh before the emissions are counted, since none are due while it is 0.
    Follow(invincible, _game.sim.shieldInvincibleRemaining);
    const bool sparking = _game.cfg.shieldLook.sparks && _game.IsPlaying();
    for (int due = EmissionsDue(invincible, sparking, SparkInterval, dt); due > 0; --due) EmitInvincibleSpark();
}

void RunEffects::TickVacuumLook(float dt) {
    constexpr float MoteInterval = 1.0f / 26;
    Follow(vacuum, _game.sim.vacuumRemaining);
    const bool drawing = _game.sim.VacuumRadius() > 0 && _game.IsPlaying();
    for (int due = EmissionsDue(vacuum, drawing, MoteInterval, dt); due > 0; --due) EmitVacuumMote();
}

void RunEffects::EmitInvincibleSpark() {
    constexpr float Life = 0.4f;
    constexpr float Scatter = 28;
    constexpr float Lag = 0.12f;
    const Player& hero = _game.sim.player;
    const Vector2 offset = UnitVector(TwoPi * Random::Value()) * (hero.radius * Random::Range(0.4f, 1.5f));
    // Sparks start between 0.4 and 1.5 radii from the hero and drift against the hero's motion,
    // which makes a trail: a fall at 500 adds -60 to their vertical speed.
    Emit({hero.x + offset.x, hero.y + offset.y, Random::Range(-Scatter, Scatter) - Lag * hero.vx,
          Random::Range(-Scatter, Scatter) - Lag * hero.vy, Life, Life, Random::Range(1.8f, 3.6f),
          InvincibleHue(Random::Value())});
}

void RunEffects::EmitVacuumMote() {
    constexpr float Life = 0.45f;
    const Player& hero = _game.sim.player;
    const Vector2 outward = UnitVector(TwoPi * Random::Value());
    const Vector2 sideways{-outward.y, outward.x};
    const Vector2 offset = outward * (_game.sim.VacuumRadius() * Random::Range(0.82f, 0.98f));
    // Motes start just inside the rim of the vacuum's reach and head inward, with some sideways
    // speed so that their paths do not all meet in the centre. At 200 a second, one covers about
    // 90 units in its life, before drag and gravity.
    const Vector2 velocity = sideways * Random::Range(-70.0f, 70.0f) - outward * Random::Range(150.0f, 260.0f);
    Emit({hero.x + offset.x, hero.y + offset.y, velocity.x, velocity.y, Life, Life, Random::Range(1.6f, 3.2f),
          VacuumHue(0.75f)});
}

void RunEffects::TickDanger(float dt) {
    constexpr float SafeShare = 0.72f;
    constexpr float RampShare = 0.25f;
    constexpr float RiseRate = 10;
    constexpr float FallRate = 3;
    constexpr float Unseen = 0.005f;
    const float depthShare = (_game.sim.player.y - _game.sim.cameraY) / ViewH;
    // Danger starts at 72% of the view's height and is full at 97%; a hero at 84.5% gives 0.125 /
    // 0.25 = 0.5. Outside play the target is 0, so the warning fades.
    const float target = _game.IsPlaying() ? Clamp01((depthShare - SafeShare) / RampShare) : 0;
    _dangerProximity = Lerp(_dangerProximity, target, (target > _dangerProximity ? RiseRate : FallRate) * dt);
    // Each step closes only a share of the gap, so the level would creep towards 0 without
    // reaching it. The last sliver is cut off here.
    if (target == 0 && _dangerProximity < Unseen) _dangerProximity = 0;
}

void RunEffects::UpdateParticles(float dt) {
    constexpr float Gravity = 210;
    constexpr float SpeedKeptEach60th = 0.985f;
    // The exponent ties the loss to time and not to the number of frames: a frame of 1/30 second
    // keeps 0.985 squared, about 0.97, the same as two frames of 1/60.
    const float drag = std::pow(SpeedKeptEach60th, 60 * dt);
    Age(_particles, dt);
    for (Particle& particle : _particles) {
        particle.vx *= drag;
        // Y grows downwards, so gravity is added.
        particle.vy = (particle.vy + Gravity * dt) * drag;
        particle.x += particle.vx * dt;
        particle.y += particle.vy * dt;
    }
}

void RunEffects::Emit(const Particle& particle) {
    _particles.push_back(particle);
    // Particles stand in the order they were emitted, so the front one is the oldest. The list
    // grows by one at a time, and one removal restores the limit.
    if (std::ssize(_particles) > _game.cfg.maxParticles) _particles.erase(_particles.begin());
}

void RunEffects::Burst(const SimEvent& at, int count, Color color, float speed) {
    for (int i = 0; i < count; ++i) {
        // The lower bound of 35% keeps particles from hanging at the centre: a speed of 200 gives
        // 70 to 200. Positions are the event's own, in world coordinates.
        const Vector2 velocity = UnitVector(TwoPi * Random::Value()) * Random::Range(0.35f * speed, speed);
        const float life = Random::Range(0.25f, 0.7f);
        Emit({at.X, at.Y, velocity.x, velocity.y, life, life, Random::Range(1.8f, 4.5f), color});
    }
}

void RunEffects::EmitSpeedLines(float dt) {
    constexpr float LinesPerSecond = 48;
    const FenkSim& sim = _game.sim;
    // A fall at 705 lies halfway between the bounds and counts 0.5; difficulty adds up to 0.35,
    // reached at 30. The powers below set a floor under this sum and do not add to it.
    float rush = InverseLerp(380, 1030, sim.player.vy) + 0.35f * Clamp01(sim.difficulty / 30);
    if (_game.cfg.starModeJuice.speedLines && sim.StarModeActive()) rush = std::max(rush, 1.6f);
    if (_game.cfg.shieldLook.speedLines && invincible.level > 0) rush = std::max(rush, 0.4f + 0.4f * invincible.level);
    // This is a chance per frame, scaled by its length: a rush of 1 in a frame of 1/60 second
    // gives 0.8. One call spawns one line at most.
    if (Random::Value() < dt * rush * LinesPerSecond) SpawnSpeedLine();
}

void RunEffects::SpawnSpeedLine() {
    const float life = Random::Range(0.18f, 0.42f);
    _speedLines.push_back({
        .x = Random::Range(20.0f, ViewW - 20),
        .y = _game.sim.cameraY + Random::Range(-50.0f, ViewH + 50),
        .length = Random::Range(20.0f, 65.0f),
        .life = life,
        .maxLife = life,
        .width = Random::Range(1.0f, 2.3f),
    });
}

void RunEffects::SpawnPopup(std::string text, Color color, float screenX, float screenY) {
    _popups.push_back({std::move(text), color, Clamp(screenX, 60, ViewW - 60), Clamp(screenY, 70, ViewH - 60),
                       PopupSeconds, PopupSeconds});
    if (_popups.size() > MostPopups) _popups.erase(_popups.begin());
}

void RunEffects::SpawnPopup(const SimEvent& at, float rise, std::string text, Color color) {
    // Turns world height into view height: an event at 1200 with the camera at 1000 and a rise of
    // 30 lands at 170. X needs no change.
    SpawnPopup(std::move(text), color, at.X, at.Y - _game.sim.cameraY - rise);
}

void RunEffects::SpawnHitElectricOnBall() {
    constexpr float Scale = 30;
    constexpr float Seconds = 2.5f;
    constexpr int AboveTheHero = -24;
    const auto effect = Resources::Load<Template>("Hit_electric");
    // Without the template the effect is skipped and play goes on.
    if (!effect) return;

    const Player& hero = _game.sim.player;
    GameObject& hit = effect->Instantiate(&_world.Owner());
    hit.GetTransform().SetLocalPosition(FenkSpriteWorld::W(hero.x, hero.y - _game.sim.cameraY));
    hit.GetTransform().SetLocalScale({Scale, Scale, 1});
    for (auto* particles : hit.GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive))
        particles->SetSortingOrder(AboveTheHero);
    DestroyAfter(hit, Seconds);
}

Color RunEffects::InvincibleHue(float offset) const {
    return FenkSpriteWorld::InvincibleTint(_game.sim.ambientTime, offset);
}

// The tint functions take the offset before the alpha, the reverse of this method and of BombHue,
// so the two floats are easy to swap unnoticed.
Color RunEffects::VacuumHue(float alpha, float offset) const {
    return FenkSpriteWorld::VacuumTint(_game.sim.ambientTime, offset, alpha);
}

Color RunEffects::BombHue(float alpha, float offset) const {
    return FenkSpriteWorld::StarBombTint(_game.sim.ambientTime, offset, alpha);
}

} // namespace tendrio::game
