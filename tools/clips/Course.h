#pragma once

#include <string>

#include "tools/clips/Stage.h"

/// The stretch of shaft that the clips play in: crystals on alternating sides, and one swing on each.
/// Progress along it is counted in swings; at a whole number the hero hangs straight below that crystal.
namespace tendrio::clips {

inline constexpr float ShaftWidth = 390;
inline constexpr float ShaftHeight = 844;
inline constexpr float DecorHeight = 460;
inline constexpr float CrystalSpacing = 240;

struct Skin {
    std::string name;
    Color glow;
    Color rope;
};

/// How far each layer of a biome has moved up.
struct Scroll {
    float far = 0;
    float walls = 0;
    float decor = 0;
};

Vector2 HeroAt(float progress);

/// Draws in screen units, from (0, 0) to the shaft's width and height.
void DrawBiome(Stage& stage, const std::string& biome, Scroll scroll, float alpha);
/// The crystals and hazards near a hero at `progress`, and the stars still ahead of it. All but its own crystal fade by
/// `alpha`.
void DrawCourse(Stage& stage, float progress, float alpha);
/// An empty `pose` shows the one that fits the swing.
void DrawHero(Stage& stage, const Skin& skin, float progress, std::string pose = {});

} // namespace tendrio::clips
