/*
 * Runs a particle effect from birth to drawing. Each step first ages and moves the living
 * particles, then, while a round of emission runs, adds new ones up to the cap; drawing only reads
 * them. A round begins with the burst and pays out the steady rate until its duration is over,
 * when a looping system starts the next.
 */
#include "platform/graphics/ParticleSystem.h"

#include <algorithm>

#include "platform/async/Time.h"
#include "platform/base/Random.h"
#include "platform/graphics/SpriteShapes.h"
#include "platform/scene/GameObject.h"

namespace tendrio {
namespace {

float Pick(ParticleRange range) {
    return Random::Range(range.min, range.max);
}

Vector2 Heading(float degrees) {
    return {std::cos(degrees * Deg2Rad), std::sin(degrees * Deg2Rad)};
}

// The square root spreads the points evenly over the area: a quarter of them fall within half the
// radius, which holds a quarter of the disc.
Vector2 PointInUnitDisc() {
    return Heading(Random::Range(0.0f, 360.0f)) * std::sqrt(Random::Value());
}

// A length of 0 gives 1 without dividing, as no distance from 0 up is below it.
float Ramp(float distance, float length) {
    return distance < length ? distance / length : 1;
}

} // namespace

template <class Action>
void ParticleSystem::ForEachIn(ParticleScope scope, Action action) {
    action(*this);
    if (scope == ParticleScope::Itself) return;
    for (ParticleSystem* system : Owner().GetComponentsInChildren<ParticleSystem>()) {
        if (system != this) action(*system);
    }
}

void ParticleSystem::Play(ParticleScope scope) {
    ForEachIn(scope, [](ParticleSystem& system) {
        if (!system._emitting) system.StartRound();
    });
}

void ParticleSystem::Stop(ParticleScope scope) {
    ForEachIn(scope, [](ParticleSystem& system) {
        system._emitting = false;
        // Remembered for OnFirstFrame, so that a Stop before the first frame wins over
        // playOnAwake.
        system._stoppedByCaller = true;
    });
}

void ParticleSystem::Clear(ParticleScope scope) {
    ForEachIn(scope, [](ParticleSystem& system) { system._particles.clear(); });
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (_hadFirstFrame && settings.playOnAwake) Play(ParticleScope::Itself);
}

// A system added to an active object is enabled before its maker can fill in the settings.
void ParticleSystem::OnFirstFrame() {
    _hadFirstFrame = true;
    if (settings.playOnAwake && !_stoppedByCaller) Play(ParticleScope::Itself);
}

void ParticleSystem::OnDisable() {
    _emitting = false;
    _particles.clear();
    Renderer::OnDisable();
}

void ParticleSystem::OnFrame() {
    Simulate(Time::DeltaTime());
}

void ParticleSystem::Simulate(float seconds) {
    // Moving comes first, so that a particle born in this step is not yet aged or moved by it.
    MoveParticles(seconds);
    if (_emitting) AdvanceEmission(seconds);
}

void ParticleSystem::StartRound() {
    _emitting = true;
    _roundTime = 0;
    _particles.reserve(static_cast<std::size_t>(settings.maxParticles));
    Emit(settings.burst);
}

void ParticleSystem::MoveParticles(float seconds) {
    // With exponential decay the loss does not depend on the frame rate: two steps of 0.05 s keep
    // the same share of speed as one of 0.1 s.
    const float keptSpeed = std::exp(-settings.drag * seconds);
    for (Particle& particle : _particles) {
        particle.age += seconds;
        particle.velocity = particle.velocity * keptSpeed + settings.gravity * seconds;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::AdvanceEmission(float seconds) {
    // At a rate of 30, a step of 0.05 s owes 1.5 particles: one is emitted and 0.5 waits for the
    // next step. Without a loop, only the time left in the round counts.
    _owed += settings.rate * (settings.loop ? seconds : std::min(seconds, settings.duration - _roundTime));
    Emit(FloorToInt(_owed));
    _owed -= std::floor(_owed);

    _roundTime += seconds;
    if (_roundTime < settings.duration) return;
    _emitting = false;
    if (settings.loop) StartRound();
}

void ParticleSystem::Emit(int count) {
    // Particles beyond the cap are dropped, not postponed, as AdvanceEmission deducts them all the
    // same.
    for (; count > 0 && ParticleCount() < settings.maxParticles; --count) {
        const float direction = Pick(settings.direction);
        _particles.push_back({
            .position = PointInUnitDisc() * settings.area,
            .velocity = Heading(direction) * Pick(settings.speed),
            .age = 0,
            .lifetime = Pick(settings.lifetime),
            .size = Pick(settings.size),
            .rotation = Pick(settings.rotation) + (settings.faceDirection ? direction : 0),
            .spin = Pick(settings.spin),
            .color = Lerp(settings.color, settings.otherColor.value_or(settings.color), Random::Value()),
        });
    }
}

void ParticleSystem::Draw(DrawList& list) const {
    if (_drawnByCamera) DrawParticles(list, Color::White());
}

void ParticleSystem::DrawParticles(DrawList& list, Color tint) const {
    if (!settings.sprite) return;
    const Sprite& sprite = *settings.sprite;
    // A sprite of 2 by 1 units becomes 1 by 0.5 here, so that scaling by a particle's size makes
    // that size its width.
    const Rect unitWide = sprite.RectAroundPivot(sprite.Size() / sprite.Size().x);
    const Affine2 toPixels = list.GetTransform();
    for (const Particle& particle : _particles) {
        const float progress = particle.age / particle.lifetime;
        const float opacity = Ramp(progress, settings.fadeIn) * Ramp(1 - progress, settings.fadeOut);
        // The particle's x axis, as long as the particle is wide; turned by 90 degrees it is also
        // the y axis. At size 2, endScale 0.5 and half its life, the width is 1.5.
        const Vector2 right = Heading(particle.rotation) * (particle.size * Lerp(1, settings.endScale, progress));
        list.SetTransform(toPixels * Affine2{right, {-right.y, right.x}, particle.position});
        DrawStretched(list, sprite, unitWide, particle.color.Faded(opacity) * tint, Blend());
    }
    list.SetTransform(toPixels);
}

} // namespace tendrio
