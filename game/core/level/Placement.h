#pragma once

#include <memory>

#include "game/core/sim/RunState.h"

// Puts things into the shaft where the caller says, pulled in from the walls, without drawing from a run's streams.
namespace tendrio::game {

/// Stars and pickups keep this far from the walls.
inline constexpr float StarWallMargin = 34;
/// Clouds and meteors keep this much room between their edge and a wall.
inline constexpr float HazardWallGap = 26;
/// The room between a pickup and a hazard.
inline constexpr float PickupClearance = 26;
/// How far above an anchor a hero is set down to swing in on it.
inline constexpr float SwingInHeight = 150;

/// A sideways swing. Amplitude and speed count only when `moving`.
struct Sway {
    bool moving = false;
    float amplitude = 0;
    float speed = 0;
};

/// The radius at which a pickup is touched.
float PickupRadius(PowerupKind kind);
/// The radius of its picture.
float PickupDrawRadius(PowerupKind kind);

float ClampInsideWalls(const RunState& run, float x, float margin);
/// Above the anchor and off to its inner side, from where a fall becomes a good swing.
Vector2 SwingInSpot(const RunState& run, const Anchor& anchor);

/// Whether `other` is nearer to `spot` than `room`, on both axes.
bool Crowds(Vector2 spot, Vector2 other, Vector2 room);
/// Whether a box of half size `reach` at `spot` comes within `clearance` of anywhere that the hazard sways to.
bool Crowds(Vector2 spot, const IHazard& hazard, Vector2 reach, float clearance);

const std::shared_ptr<Anchor>& PlaceAnchor(RunState& run, Vector2 at, Sway sway, float pulse);
Star& PlaceStar(RunState& run, Vector2 at, float phase);
void PlacePowerup(RunState& run, Vector2 at, PowerupKind kind, float phase);
void PlaceCloud(RunState& run, Vector2 at, Vector2 size, Sway sway, float phase);
/// One `shapeSeed` always gives one outline.
void PlaceMeteor(RunState& run, Vector2 at, float outerRadius, Sway sway, int shapeSeed);

} // namespace tendrio::game
