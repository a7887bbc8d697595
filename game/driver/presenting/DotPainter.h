#pragma once

#include "game/driver/effects/Curves.h"
#include "game/rendering/FenkSpriteWorld.h"

namespace tendrio::game {

/// Rings and tails made of the sprite world's dots, in view coordinates. Angles are clockwise radians from the right.
class DotPainter {
public:
    explicit DotPainter(FenkSpriteWorld& world) : _world(world) {}

    void Dot(Vector2 at, float diameter, Color color) const { _world.TrailDot(at.x, at.y, diameter, color, false); }

    void DotAround(Vector2 centre, float radius, float angle, float diameter, Color color) const {
        Dot(centre + UnitVector(angle) * radius, diameter, color);
    }

    void Ring(Vector2 centre, float radius, int count, float dotSize, Color color, float spin = 0) const {
        ForEachShare(count, [&](float turn) { DotAround(centre, radius, TwoPi * turn + spin, dotSize, color); });
    }

    /// That fraction of a ring, from its top.
    void RingArc(Vector2 centre, float radius, int count, float dotSize, Color color, float fraction) const {
        ForEachShare(count, [&](float turn) {
            if (turn < fraction) DotAround(centre, radius, TwoPi * turn + Top, dotSize, color);
        });
    }

    /// Dots from `head` to `head + reach` that shrink by the share `taper`. `colorAt` takes the share of the way.
    void Tail(Vector2 head, Vector2 reach, int count, float headSize, float taper, auto colorAt) const {
        for (int i = 1; i <= count; ++i) {
            const float along = static_cast<float>(i) / static_cast<float>(count);
            Dot(head + reach * along, headSize * (1 - taper * along), colorAt(along));
        }
    }

    /// Calls `action` with 0, 1 / count, 2 / count and so on, short of 1.
    static void ForEachShare(int count, auto action) {
        for (int i = 0; i < count; ++i) action(static_cast<float>(i) / static_cast<float>(count));
    }

    static constexpr float Top = -Pi / 2;

private:
    FenkSpriteWorld& _world;
};

} // namespace tendrio::game
