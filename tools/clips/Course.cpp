/*
 * Computes where a swinging hero is at a given progress and draws the shaft around it. CrystalOf
 * assigns the progress to one crystal, FlightOf tells rope from free flight, and HeroAt builds the
 * position from both; stars, trail and hero take their places from it. Nothing is stored between
 * calls, so frames can be painted in any order. Y grows downward.
 */
#include "tools/clips/Course.h"

#include <array>

namespace tendrio::clips {
namespace {

constexpr float RopeLength = 125;
constexpr float RadiansPerSwing = 3;
/// The rope is caught this long before the lowest point, and let go this long after it.
constexpr float CatchLead = 0.46f;
constexpr float ReleaseLag = 0.16f;
constexpr float FlightLength = 1 - CatchLead - ReleaseLag;

float SideOf(int crystal) {
    return PositiveMod(crystal, 2) == 0 ? 1 : -1;
}

Vector2 CrystalAt(int crystal) {
    return {ShaftWidth / 2 + 30 * SideOf(crystal), CrystalSpacing * static_cast<float>(crystal)};
}

// A crystal takes over at its catch, not at its own number: progress 2.5 still belongs to 2, but
// 2.6 to 3.
int CrystalOf(float progress) {
    return FloorToInt(progress + CatchLead);
}

// Zero is straight down, reached when progress equals the crystal's number. On the rope the angle
// runs from -1.38 to 0.48, with the signs swapped for odd crystals, so neighbouring swings go
// opposite ways.
float RopeAngle(int crystal, float progress) {
    return SideOf(crystal) * RadiansPerSwing * (progress - static_cast<float>(crystal));
}

Vector2 OnRope(int crystal, float progress) {
    const float angle = RopeAngle(crystal, progress);
    return CrystalAt(crystal) + Vector2{std::sin(angle), std::cos(angle)} * RopeLength;
}

/// From 0 at the release to 1 at the next catch; negative while on the rope.
float FlightOf(float progress) {
    return (progress - static_cast<float>(CrystalOf(progress)) - ReleaseLag) / FlightLength;
}

// On the rope the flight value is negative, and this relies on SmoothStep then holding its first
// angle. In flight it eases to the next rope's angle, so the turn does not jump when CrystalOf
// moves on.
float TurnAt(float progress) {
    constexpr float Lean = -0.55f;
    const int crystal = CrystalOf(progress);
    return Lean * SmoothStep(RopeAngle(crystal, progress), RopeAngle(crystal + 1, progress), FlightOf(progress));
}

void DrawGlowing(Stage& stage, const std::string& picture, const Placement& placement, Color glow, float alpha) {
    stage.Draw("World/Effects/glow", {placement.centre, placement.size * 2}, glow.Faded(0.3f * alpha));
    stage.Draw(picture, placement, Color::White().Faded(alpha));
}

void DrawTiles(Stage& stage, const std::string& picture, float x, Vector2 size, float scroll, float alpha) {
    // Begins with the tile whose upper edge is at or above 0 and ends once an edge reaches the
    // shaft's height. Size 460 and scroll 500 give tiles centred at 190 and 650.
    for (float y = size.y / 2 - Repeat(scroll, size.y); y - size.y / 2 < ShaftHeight; y += size.y) {
        stage.Draw(picture, {{x, y}, size}, Color::White().Faded(alpha));
    }
}

// The star sits on the hero's own path, so it is met exactly when progress equals `place`. From
// then on the rays grow from 50 to 120 units and fade out over 0.3 swings.
void DrawStar(Stage& stage, float place, float progress, float alpha) {
    constexpr float BurstLength = 0.3f;
    constexpr Color Gold = Color::Rgb(0xffe56b);
    const float burst = (progress - place) / BurstLength;
    if (burst < 0) {
        DrawGlowing(stage, "World/Pickups/star",
                    {HeroAt(place), {24, 24}, 0.3f * std::sin(Pi * (progress + 3 * place))}, Gold, alpha);
    } else {
        stage.Draw("World/Effects/rays", {HeroAt(place), Vector2::Splat(50 + 70 * burst), burst},
                   Gold.Faded(1 - burst));
    }
}

// Lies away from the flight path: the hero lets go of crystal 0 near x 283, while its hazard is at
// x 100.
void DrawHazard(Stage& stage, int crystal, float alpha) {
    const Vector2 at = CrystalAt(crystal) + Vector2{-125 * SideOf(crystal), 185};
    if (SideOf(crystal) < 0) {
        DrawGlowing(stage, "World/Hazards/cloud", {at, {115, 74}}, Color::Rgb(0xf18cff, 0.5f), alpha);
    } else {
        DrawGlowing(stage, "World/Hazards/meteor", {at, {76, 76}}, Color::Rgb(0xff4f72, 0.6f), alpha);
    }
}

} // namespace

// In flight this blends the circles of both crystals, each continued beyond its time on the rope.
// Crystal 0 lets go near (283, 111), and the rope of crystal 1 catches near (288, 264).
Vector2 HeroAt(float progress) {
    const int crystal = CrystalOf(progress);
    const float flight = FlightOf(progress);
    if (flight <= 0) return OnRope(crystal, progress);
    // Easing from one circle into the next keeps the velocity whole at both ends of the flight.
    return Lerp(OnRope(crystal, progress), OnRope(crystal + 1, progress), SmoothStep(0, 1, flight));
}

void DrawBiome(Stage& stage, const std::string& biome, Scroll scroll, float alpha) {
    constexpr float FarWidth = 546;
    constexpr float StripWidth = 94;
    const std::string folder = "World/Biomes/" + biome;
    DrawTiles(stage, folder + "/far-a", ShaftWidth / 2, {FarWidth, ShaftHeight}, scroll.far, alpha);
    for (const auto& [side, x] : {std::pair{"left", StripWidth / 2}, {"right", ShaftWidth - StripWidth / 2}}) {
        DrawTiles(stage, folder + "/wall-" + side, x, {StripWidth, ShaftHeight}, scroll.walls, alpha);
        DrawTiles(stage, folder + "/decor-" + side, x, {StripWidth, DecorHeight}, scroll.decor, alpha);
    }
}

void DrawCourse(Stage& stage, float progress, float alpha) {
    constexpr std::array Crystals{"World/Anchors/spire", "World/Anchors/cluster"};
    constexpr int CrystalsInSight = 3;
    const int nearest = CrystalOf(progress);
    // Staying at 0 or above also keeps crystal % 2 a valid index below.
    for (int crystal = std::max(0, nearest - CrystalsInSight); crystal <= nearest + CrystalsInSight; ++crystal) {
        DrawHazard(stage, crystal, alpha);
        for (const float place : {0.4f, 0.55f, 0.7f})
            DrawStar(stage, static_cast<float>(crystal) + place, progress, alpha);
        DrawGlowing(stage, Crystals[crystal % 2], {CrystalAt(crystal), {40, 40}}, Color::Rgb(0x55ebff),
                    crystal == nearest ? 1 : alpha);
    }
}

void DrawHero(Stage& stage, const Skin& skin, float progress, std::string pose) {
    constexpr int TrailDots = 16;
    const Vector2 at = HeroAt(progress);
    const bool attached = FlightOf(progress) <= 0;
    if (pose.empty()) {
        pose = attached ? "attached" : "normal";
        for (int i = 1; i <= TrailDots; ++i) {
            const float age = static_cast<float>(i) / TrailDots;
            // The trail is worked out from earlier progress, up to 0.45 swings back, and held at 0
            // so that it does not reach before the start.
            const Vector2 dot = HeroAt(std::max(0.0f, progress - 0.45f * age));
            stage.Draw("World/Effects/circle", {dot, Vector2::Splat(18 - 13 * age)}, skin.glow.Faded(0.4f * (1 - age)));
        }
    }
    if (attached) {
        const Vector2 crystal = CrystalAt(CrystalOf(progress));
        stage.DrawLine(crystal, at, 13, skin.rope.Faded(0.12f));
        stage.DrawLine(crystal, at, 3.6f, skin.rope);
    }
    const std::string picture = "ZandovarArt/gameplay/skins/tendrio-" + skin.name + "-" + pose;
    DrawGlowing(stage, picture, {at, {48, 48}, TurnAt(progress)}, skin.glow, 1);
}

} // namespace tendrio::clips
