/*
 * Tests the hero's circle against a rotated, jagged polygon and rolls that polygon from a random
 * stream. Touches does the exact work in the rock's own frame after a cheap distance check, and
 * the lethal poll and the near miss both rest on it. The outline must be rolled after both radii
 * are set, since it is scaled from them.
 */
#include "game/core/level/hazards/MeteorHazard.h"

#include <cmath>

#include "game/core/level/DeterministicRng.h"
#include "game/core/sim/Queries.h"
#include "platform/base/Math.h"

namespace tendrio::game {

HazardContact MeteorHazard::Poll(const Player& player) {
    return Touches(player) ? HazardContact::Lethal : HazardContact::None;
}

bool MeteorHazard::TryNearMiss(const Player& player) {
    constexpr float LevelShareOfRadius = 0.7f;

    if (_nearMissed) return false;
    _nearMissed = Brushes(player, outerRadius, LevelShareOfRadius * outerRadius) && !Touches(player);
    return _nearMissed;
}

bool MeteorHazard::StarModeOverlaps(const Player& player) const {
    return CloserThan(player, *this, player.radius + outerRadius);
}

bool MeteorHazard::Touches(const Player& player) const {
    const float reach = outerRadius + player.radius;
    if (SquaredDistanceBetween(player, *this) > reach * reach) return false;

    const float dx = player.x - x;
    const float dy = player.y - y;
    const float cos = std::cos(rotation);
    const float sin = std::sin(rotation);
    // Turning the hero back by the rotation spares turning each vertex. At a quarter turn, a hero
    // at (0, 40) from the centre becomes (40, 0).
    const Vector2 local{dx * cos + dy * sin, dy * cos - dx * sin};
    if (PointInPolygon(local, vertices)) return true;

    // A hero whose centre is outside still touches when an edge passes within its radius. The
    // modulo closes the outline from the last vertex to the first.
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector2 next = vertices[(i + 1) % vertices.size()];
        if (DistanceToSegmentSquared(local, vertices[i], next) <= player.radius * player.radius) return true;
    }
    return false;
}

void MeteorHazard::RollShape(DeterministicRng& rng) {
    constexpr int VertexCount = 18;

    vertices.resize(VertexCount);
    for (int i = 0; i < VertexCount; ++i) {
        // Even vertices are spikes and odd ones dents, 20 degrees apart. With radii 30 and 50,
        // spikes reach 46 to 50 and dents 27 to 31.5.
        const bool spike = i % 2 == 0;
        const float radius = spike ? outerRadius * rng.Range(0.92f, 1) : coreRadius * rng.Range(0.9f, 1.05f);
        const float angle = static_cast<float>(i) * TwoPi / VertexCount;
        vertices[i] = {std::cos(angle) * radius, std::sin(angle) * radius};
    }
    rotation = rng.Angle();
    phase = rng.Angle();
}

bool MeteorHazard::PointInPolygon(Vector2 point, std::span<const Vector2> polygon) {
    bool inside = false;
    for (std::size_t i = 0, previous = polygon.size() - 1; i < polygon.size(); previous = i++) {
        const Vector2 a = polygon[i];
        const Vector2 b = polygon[previous];
        // Each edge crossed to the right of the point flips the answer. Comparing strictly on both
        // ends counts a shared vertex once, and the test also rules out level edges, so the
        // division below is never by zero.
        const bool straddles = (point.y < a.y) != (point.y < b.y);
        if (straddles && point.x < a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
    return inside;
}

float MeteorHazard::DistanceToSegmentSquared(Vector2 point, Vector2 a, Vector2 b) {
    const float lengthSquared = SquaredDistanceBetween(a, b);
    const float projection = (point.x - a.x) * (b.x - a.x) + (point.y - a.y) * (b.y - a.y);
    // Clamping keeps the nearest point on the segment; two equal ends count as a single point.
    const float along = lengthSquared > 0 ? Clamp01(projection / lengthSquared) : 0;
    return SquaredDistanceBetween(point, a + (b - a) * along);
}

} // namespace tendrio::game
