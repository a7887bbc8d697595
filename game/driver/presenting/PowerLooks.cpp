/*
 * Turns the state of the powers into dots, rings, tails and full-view washes on the sprite world,
 * and changes no game state itself. Level, time left and speed come from the simulation, while
 * fades, pulses and hues come from `RunEffects`. The small star and item looks take a position
 * already converted to the view, whereas hero rings ask `Hero()` for it. `DrawOverlays` picks the
 * larger looks that are active and ends with one blended wash. All motion is a function of
 * `Now()`, so no look keeps a timer of its own.
 */
#include "game/driver/presenting/PowerLooks.h"

#include <numeric>

#include "game/driver/GameContext.h"
#include "game/driver/effects/EffectColors.h"
#include "game/driver/effects/RunEffects.h"

namespace tendrio::game {
namespace {

using namespace EffectColors;

constexpr float Squared(float value) {
    return value * value;
}

Color OverWash(Color under, Color over) {
    if (over.a <= 0) return under;
    const float alpha = over.a + under.a * (1 - over.a);
    return LerpUnclamped(under, over, over.a / alpha).WithAlpha(alpha);
}

Color Lifted(Color color, float towardWhite) {
    return Lerp(color, White, towardWhite);
}

} // namespace

// The game, world and effects are held by reference, so they must outlive this object.
PowerLooks::PowerLooks(const GameContext& game, FenkSpriteWorld& world, const RunEffects& effects)
    : _game(game), _world(world), _effects(effects), _dots(world) {}

Vector2 PowerLooks::Hero() const {
    return _game.InView(_game.sim.player);
}

float PowerLooks::Now() const {
    return _game.sim.ambientTime;
}

Color PowerLooks::PullHue(bool fromBomb, float alpha, float offset) const {
    return fromBomb ? _effects.BombHue(alpha, offset) : _effects.VacuumHue(alpha, offset);
}

void PowerLooks::DrawMagnetSatellites(Vector2 centre, float phase) const {
    constexpr int Satellites = 3;
    constexpr float Lag = 0.2f;
    // Each satellite's diameter and alpha, then those of the two dots that trail it.
    constexpr std::pair<float, float> Train[] = {{5.2f, 0.95f}, {2.6f, 0.36f}, {1.8f, 0.18f}};
    // The orbit is a flattened ellipse whose half-width breathes between 22.5 and 29.5; its height
    // is 0.62 of that. `phase` keeps neighbouring items out of step.
    const Vector2 orbit = Vector2{1, 0.62f} * (26 + 3.5f * std::sin(3.4f * Now() + phase));
    DotPainter::ForEachShare(Satellites, [&](float turn) {
        float angle = 2.1f * Now() + phase + TwoPi * turn;
        for (const auto& [diameter, alpha] : Train) {
            _dots.Dot(centre + UnitVector(angle) * orbit, diameter, _effects.VacuumHue(alpha, turn));
            // Stepping the angle back against the turn puts the smaller, fainter dots behind their
            // satellite.
            angle -= Lag;
        }
    });
}

void PowerLooks::DrawThrowTrail(const Star& star, Vector2 at) const {
    constexpr float SlowestWithTrail = 40;
    const Vector2 velocity{star.vx, star.vy};
    // Also keeps a star at rest from being asked for a direction.
    if (velocity.Magnitude() < SlowestWithTrail) return;
    // Fades the trail to nothing as the flight runs out. The floor of 0.05 avoids a division by
    // zero when the throw time is configured as 0.
    const float strength = 0.62f * Clamp01(star.flightRemaining / std::max(_game.cfg.starBomb.throwSeconds, 0.05f));
    // Points backwards, and grows with speed until about 773, where the cap of 58 takes over.
    const Vector2 reach = -velocity.Normalized() * std::min(0.075f * velocity.Magnitude(), 58.0f);
    _dots.Tail(at, reach, 5, 5.2f, 0.7f,
               [&](float along) { return _effects.BombHue(Squared(1 - along) * strength, along); });
}

void PowerLooks::DrawPullGlow(const Star& star, Vector2 at) const {
    const float pull = Clamp01(star.pullSpeed / std::max(_game.cfg.vacuum.maxSpeed, 1.0f));
    if (pull <= 0.02f) return;
    // The glow grows from 15 to 31 across; at half pull it is 23, with a denser core of about 12.7
    // inside it.
    const float diameter = 15 + 16 * pull;
    _dots.Dot(at, diameter, PullHue(star.fromBomb, 0.16f + 0.24f * pull, star.phase));
    _dots.Dot(at, 0.55f * diameter, PullHue(star.fromBomb, 0.2f + 0.3f * pull, star.phase + 0.4f));
}

void PowerLooks::DrawPullTail(Vector2 at, float pullSpeed, bool fromBomb) const {
    constexpr float Shortest = 4;
    // What is pulled heads for the hero, so its tail points away from him. Closer than 1 there is
    // no steady direction, and no tail is drawn.
    const Vector2 away = at - Hero();
    // Speeds below about 65 give less than `Shortest` and show no tail; above about 1161 the
    // length stays at 72.
    const float length = std::min(0.062f * pullSpeed, 72.0f);
    if (length < Shortest || away.Magnitude() < 1) return;
    _dots.Tail(at, away.Normalized() * length, 6, 5.6f, 0.72f,
               [&](float along) { return PullHue(fromBomb, 0.6f * Squared(1 - along), along); });
}

void PowerLooks::DrawInvincibilityClock() const {
    constexpr float FullRing = 18;
    const TimedLook& look = _effects.invincible;
    if (look.level <= 0) return;
    const float left = _game.cfg.shieldLook.ringIsAClock
                           ? Clamp01(_game.sim.shieldInvincibleRemaining / std::max(look.total, 0.01f))
                           : 1;
    const float radius = (_game.sim.player.radius + 26) * (1 + 0.05f * std::sin(7 * Now()));
    // Dots and arc shrink together, which keeps the spacing even: with half the time left, 9 dots
    // share half a turn, 20 degrees each. At least two dots remain until the level reaches 0.
    DotPainter::ForEachShare(std::max(2, CeilToInt(FullRing * left)), [&](float share) {
        _dots.DotAround(Hero(), radius, 2.2f * Now() + left * TwoPi * share, 4,
                        _effects.InvincibleHue(share).WithAlpha(0.85f * look.level));
    });
}

void PowerLooks::DrawOverlays() const {
    const Pulses& pulses = _effects.pulses;
    if (_game.sim.ChronoRewinding()) DrawChronoRewind();
    // The values in braces follow the field order of `Shock`: reach, first count, added count,
    // first size, last size, colour.
    DrawShock(pulses.starShock, {_game.cfg.starModeJuice.shockwave, 26, 30, 9, 2.5f, {1, 0.86f, 0.35f, 0.85f}});
    DrawShock(pulses.invincibleShock,
              {_game.cfg.shieldLook.shockwave, 24, 28, 8, 2.5f, _effects.InvincibleHue().WithAlpha(0.7f)});
    if (_effects.vacuum.level > 0) DrawVacuum();
    DrawShock(pulses.vacuumShock, {_game.sim.VacuumRadius(), 22, 30, 8, 2.5f, _effects.VacuumHue(0.8f)});
    // This one gate covers the sweep as well as the afterglow, so the blast shows only while the
    // pulse is above 0.
    if (pulses.bombAfterglow > 0) DrawBlast();
    DrawWash();
}

void PowerLooks::DrawChronoRewind() const {
    const float flicker = 0.5f + 0.5f * std::sin(24 * Now());
    _world.Wash(Chrono.WithAlpha(0.16f + 0.08f * flicker));
    _dots.Ring(Hero(), 24 + 12 * flicker, 4, 5, Chrono.WithAlpha(0.65f), 8 * Now());
}

// At a pulse of 0.5 the star shock has 26 + 15 = 41 dots of size 5.75, at 0.875 of its reach and a
// quarter of its strength. A reach of 0 in the config switches a shock off.
void PowerLooks::DrawShock(float pulse, const Shock& shock) const {
    if (pulse <= 0 || shock.reach <= 0) return;
    const float age = 1 - pulse;
    const int count = shock.firstCount + RoundToInt(static_cast<float>(shock.addedCount) * age);
    _dots.Ring(Hero(), EaseOutCubic(age) * shock.reach, count, Lerp(shock.firstSize, shock.lastSize, age),
               shock.color.Faded(Squared(pulse)), 0.6f * Now());
}

void PowerLooks::DrawVacuum() const {
    constexpr int OuterDots = 56;
    constexpr int InnerDots = 30;
    const TimedLook& look = _effects.vacuum;
    const float radius = _game.sim.VacuumRadius() * (1 + 0.022f * std::sin(5.5f * Now()));

    DotPainter::ForEachShare(OuterDots, [&](float turn) {
        const float angle = TwoPi * turn + 0.3f * Now();
        // Three crests run round the ring, since the wave takes three times the angle. The ripple
        // stays between 0.1 and 1, so no dot vanishes in a trough.
        const float ripple = 0.55f + 0.45f * std::sin(3 * angle - 4.5f * Now());
        _dots.DotAround(Hero(), radius, angle, 1.8f + 2.6f * ripple,
                        _effects.VacuumHue(look.level * (0.1f + 0.2f * ripple), turn));
    });
    DotPainter::ForEachShare(InnerDots, [&](float turn) {
        _dots.DotAround(Hero(), 0.62f * radius, TwoPi * turn - 0.5f * Now(), 1.9f,
                        _effects.VacuumHue(0.1f * look.level, turn));
    });

    const float left = InverseLerp(0, look.total, _game.sim.vacuumRemaining);
    // The bright head stands the remaining share of a turn from `Top`: with a quarter of the time
    // left, a quarter turn away.
    const float head = TwoPi * left + DotPainter::Top;
    _dots.RingArc(Hero(), radius, OuterDots, 4.6f, _effects.VacuumHue(0.85f * look.level), left);
    _dots.DotAround(Hero(), radius, head, 9, _effects.VacuumHue(0.95f * look.level));
    _dots.DotAround(Hero(), radius, head, 4, White.WithAlpha(0.85f * look.level));
}

void PowerLooks::DrawBlast() const {
    constexpr int Spokes = 12;
    const FenkSim& sim = _game.sim;
    const float afterglow = _effects.pulses.bombAfterglow;
    // During the sweep the ring follows the simulation's progress out to the blast radius.
    // Afterwards it drifts on as the pulse falls: an afterglow of 0.5 gives a spread of 1.35 and a
    // glow of 0.25.
    const float spread = sim.StarBombSweeping() ? sim.BlastProgress01() : 1 + 0.7f * (1 - afterglow);
    const float glow = sim.StarBombSweeping() ? 1 : Squared(afterglow);
    const float radius = _game.cfg.starBomb.blastRadius * spread;
    const Vector2 centre = _game.InView(Vector2{sim.BlastX(), sim.BlastY()});

    _dots.Ring(centre, radius, RoundToInt(34 * spread) + 34, Lerp(9, 2, spread), White.WithAlpha(0.9f * glow),
               0.4f * Now());
    _dots.Ring(centre, 0.93f * radius, 26, Lerp(7, 1.8f, spread), _effects.BombHue(0.75f * glow), -0.3f * Now());
    if (radius <= 0) return;
    DotPainter::ForEachShare(Spokes, [&](float turn) {
        // Three dots per spoke lie at 0.87, 0.74 and 0.61 of the radius, smaller and fainter
        // towards the middle.
        for (const float inward : {1.0f, 2.0f, 3.0f}) {
            _dots.DotAround(centre, radius * (1 - 0.13f * inward), TwoPi * turn + 0.5f * Now(), 4.4f - 0.9f * inward,
                            _effects.BombHue(0.5f * glow / inward, turn));
        }
    });
}

void PowerLooks::DrawWash() const {
    constexpr float Unseen = 0.001f;
    const Pulses& pulses = _effects.pulses;
    const float tint = (0.72f + 0.28f * std::sin(9 * Now())) * _game.cfg.shieldLook.tint * _effects.invincible.level;
    // Order matters: each entry is laid over those before it, so the bomb's flash comes out on
    // top. Its fourth power makes it collapse quickly; a pulse of 0.5 leaves an alpha of only
    // about 0.04.
    const Color layers[] = {
        Gold.WithAlpha(0.32f * Squared(pulses.starWash)),
        _effects.InvincibleHue(0.5f).WithAlpha(tint),
        Lifted(_effects.InvincibleHue(), 0.45f).WithAlpha(0.5f * Squared(pulses.invincibleWash)),
        Lifted(_effects.VacuumHue(), 0.4f).WithAlpha(0.34f * Squared(pulses.vacuumWash)),
        Lifted(_effects.BombHue(), 0.55f).WithAlpha(0.62f * Squared(Squared(pulses.bombWash))),
    };
    const Color wash = std::accumulate(std::begin(layers), std::end(layers), Color::Clear(), OverWash);
    if (wash.a > Unseen) _world.Wash(wash);
}

} // namespace tendrio::game
