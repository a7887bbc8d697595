/*
 * Cross-fades the background between two biomes and keeps a fixed set of motes drifting before it.
 * `EnterTier` starts a fade, `Tick` runs it down and moves the motes, and `Draw` blends the two
 * palettes by what is left of it. A mote is never removed: once out of range it is overwritten
 * with a new one in the style of the biome being entered.
 */
#include "game/driver/effects/Backdrop.h"

#include "game/driver/GameContext.h"
#include "game/driver/effects/Curves.h"
#include "game/rendering/FenkSpriteWorld.h"
#include "platform/base/Random.h"

namespace tendrio::game {
namespace {

struct Span {
    float min;
    float max;

    float Pick() const { return Random::Range(min, max); }
};

// Y grows downwards. Motes start just above the view by default, and a style that rises sets
// `startY` below it.
struct MoteStyle {
    Span vx, vy, size;
    Color from, to;
    float startY = -10;
};

/// By dressing kind; the first also serves unknown ones.
constexpr MoteStyle MoteStyles[] = {
    {{-12, 12}, {-14, 20}, {1.4f, 3}, Color::Rgb(0x6276d8), Color::Rgb(0x48c8dd)},
    {{-10, 10}, {-46, -22}, {1.6f, 3.4f}, Color::Rgb(0xff7657), Color::Rgb(0xffc857), ViewH + 10},
    {{-24, 24}, {26, 52}, {2.4f, 4.6f}, Color::Rgb(0x60eba0), Color::Rgb(0xb8ed62)},
    {{-14, 14}, {30, 58}, {1.4f, 3.2f}, Color::Rgb(0xdbf7ff), Color::Rgb(0x9ae8ff)},
    {{-16, 16}, {-18, 18}, {1.6f, 3.6f}, Color::Rgb(0xd279ff), Color::Rgb(0xff75bd)},
};
constexpr float MoteAlpha = 0.42f;
constexpr float MoteMargin = 16;
// The margin must stay wider than the 10 units by which motes start outside the view. Otherwise
// each new mote would be out of range at once and be replaced before it was seen.
constexpr Rect MoteRange{-MoteMargin, -MoteMargin, ViewW + 2 * MoteMargin, ViewH + 2 * MoteMargin};
constexpr float SwaySpeed = 6;
constexpr float SwayRate = 1.3f;

} // namespace

void Backdrop::Reset() {
    // Set before the motes are made, since `NewDressing` picks its style by `_biomeTo`.
    _biomeFrom = _biomeTo = 0;
    _biomeTransition = 0;
    for (Dressing& mote : _dressing) {
        mote = NewDressing();
        // Spread over the full height, or the first motes would come in as one row.
        mote.y = Random::Range(0.0f, ViewH);
    }
}

void Backdrop::EnterTier(int tier) {
    // Tiers go on past the last biome and wrap round: with 5 biomes, tier 7 is biome 2.
    _biomeFrom = std::exchange(_biomeTo, PositiveMod(tier, _game.biomes.Count()));
    _biomeTransition = 1;
}

int Backdrop::DressingKind() const {
    return _game.biomes.DressingKinds[_biomeTo];
}

Dressing Backdrop::NewDressing() const {
    const int kind = DressingKind();
    const MoteStyle& style = MoteStyles[kind >= 0 && kind < std::ssize(MoteStyles) ? kind : 0];
    return {
        .x = Random::Range(0.0f, ViewW),
        .y = style.startY,
        .vx = style.vx.Pick(),
        .vy = style.vy.Pick(),
        .size = style.size.Pick(),
        .rot = TwoPi * Random::Value(),
        .spin = Random::Range(-1.2f, 1.2f),
        .color = Lerp(style.from, style.to, Random::Value()),
    };
}

void Backdrop::Tick(float dt) {
    const float fadeSeconds = _game.cfg.biomes.transitionSeconds;
    // With a fade of 2 seconds, a tick of 0.02 takes off 0.01. A fade of zero length ends at once,
    // without dividing by it.
    _biomeTransition = fadeSeconds > 0 ? MoveTowards(_biomeTransition, 0, dt / fadeSeconds) : 0;
    for (Dressing& mote : _dressing) {
        mote.x += (mote.vx + SwaySpeed * std::sin(SwayRate * _game.sim.ambientTime + mote.rot)) * dt;
        mote.y += mote.vy * dt;
        mote.rot += mote.spin * dt;
        if (!MoteRange.Contains({mote.x, mote.y})) mote = NewDressing();
    }
}

void Backdrop::Draw(FenkSpriteWorld& world) const {
    // Halfway through the fade the blend is already 1 - 0.5³ = 0.875.
    const float blend = EaseOutCubic(1 - _biomeTransition);
    const auto shade = [&](int band) {
        return Lerp(_game.biomes.Palettes[_biomeFrom].background[band],
                    _game.biomes.Palettes[_biomeTo].background[band], blend);
    };
    world.Background(shade(0), shade(1), shade(2), _biomeFrom, _biomeTo, blend, _game.sim.cameraY);
    // The kind is the new biome's from the moment of the change, while motes already in view keep
    // their colour and speed until they leave.
    for (const Dressing& mote : _dressing)
        world.Dressing(DressingKind(), mote.x, mote.y, mote.rot, mote.size, mote.color, MoteAlpha);
}

} // namespace tendrio::game
