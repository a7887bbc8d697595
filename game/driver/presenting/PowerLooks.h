#pragma once

#include "game/driver/presenting/DotPainter.h"

namespace tendrio::game {

class GameContext;
class RunEffects;
struct Star;

/// Draws what the powers add to the picture: their rings, clocks, blasts and washes, and the streaks behind what they
/// pull or throw. It only reads.
class PowerLooks {
public:
    PowerLooks(const GameContext& game, FenkSpriteWorld& world, const RunEffects& effects);

    void DrawMagnetSatellites(Vector2 centre, float phase) const;
    void DrawThrowTrail(const Star& star, Vector2 at) const;
    void DrawPullGlow(const Star& star, Vector2 at) const;
    void DrawPullTail(Vector2 at, float pullSpeed, bool fromBomb) const;
    void DrawInvincibilityClock() const;
    /// All that lies over the hero and the particles.
    void DrawOverlays() const;

private:
    /// A ring that spreads from the hero as its pulse falls from 1 to 0, gaining dots that grow smaller.
    struct Shock {
        float reach;
        int firstCount, addedCount;
        float firstSize, lastSize;
        Color color;
    };

    void DrawChronoRewind() const;
    void DrawShock(float pulse, const Shock& shock) const;
    void DrawVacuum() const;
    void DrawBlast() const;
    void DrawWash() const;

    Vector2 Hero() const;
    float Now() const;
    Color PullHue(bool fromBomb, float alpha, float offset) const;

    const GameContext& _game;
    FenkSpriteWorld& _world;
    const RunEffects& _effects;
    DotPainter _dots;
};

} // namespace tendrio::game
