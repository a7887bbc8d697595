/*
 * Draws staged scenes straight into the sprite world and shoots them, without running a level.
 * Every scene is a callback handed to the gallery along with a biome, and the small drawing
 * helpers are shared between scenes. Most shots pass a time of zero, so their pictures do not
 * depend on animation. The hazard scenes also ask the game's own touch tests where a hit begins
 * and draw the answer over the art.
 */
#include "game/core/biomes/BiomeCatalog.h"
#include "game/core/content/TendrioSkinCatalog.h"
#include "game/core/level/DeterministicRng.h"
#include "game/core/level/Placement.h"
#include "game/core/level/hazards/ChronoHazard.h"
#include "game/core/level/hazards/CloudHazard.h"
#include "game/core/level/hazards/MeteorHazard.h"
#include "game/core/sim/Player.h"
#include "game/rendering/FenkSpriteWorld.h"
#include "tools/gallery/shots/Shots.h"

// The shaft's art at the size a player sees it: what a busy stretch of each biome holds, the hero's poses, power
// modes and ghosts, and each hazard as it rests, as it hits and with the outline from which it hits. Sizes are the
// game's own.
namespace tendrio::gallery {
namespace {

using namespace game;

// Filled by position in the tables below, so the order of the fields matters: star mode comes
// before invincibility, and swapping them would swap the pictures without an error.
struct Hero {
    float x, sy;
    PlayerPose pose = PlayerPose::Normal;
    bool shield = false, invulnerable = false;
    float starMode = 0, invincible = 0;
};

void DrawHero(FenkSpriteWorld& world, const Hero& hero, TendrioColor color = TendrioColor::Blue) {
    world.Player(hero.x, hero.sy, 0, game::Player::BaseRadius, hero.pose, hero.shield, hero.invulnerable, 0,
                 hero.starMode, hero.invincible, color);
}

/// A racer stands in for a second hero in the same frame.
void DrawRacer(FenkSpriteWorld& world, int slot, Vector2 at, PlayerPose pose, TendrioColor color) {
    game::Player racer{.x = at.x, .y = at.y, .alive = pose != PlayerPose::Dead};
    racer.stunRemaining = pose == PlayerPose::Stunned ? 1 : 0;
    world.RaceRacer(slot, racer, 0, color);
}

// Dots shrink and fade with distance from the hero. Dividing by 9 keeps the eighth dot visible:
// the first has 8/9 of the full size, about 9.8, and the last 1/9, about 1.2.
void DrawTrail(FenkSpriteWorld& world, Vector2 from, Vector2 step, Color color) {
    for (int i = 1; i <= 8; ++i) {
        const float fade = 1 - static_cast<float>(i) / 9;
        world.TrailDot(from.x + step.x * static_cast<float>(i), from.y + step.y * static_cast<float>(i), 11 * fade,
                       color.WithAlpha(0.55f * fade), false);
    }
}

// Radii come from the game's pickup rules, so the pictures keep up when those change. The spacing
// of about 72 spreads the five evenly across the shaft.
void DrawPickups(FenkSpriteWorld& world, float sy) {
    world.PowerupGem(52, sy, PickupRadius(PowerupKind::Gem), 0);
    world.PowerupShield(123, sy, PickupRadius(PowerupKind::Shield), 1);
    world.PowerupBottle(195, sy, PickupRadius(PowerupKind::Bottle), 2);
    world.PowerupVacuum(267, sy, PickupRadius(PowerupKind::Vacuum), 3);
    world.PowerupStarBomb(338, sy, PickupRadius(PowerupKind::StarBomb), 4);
}

/// As deep in a run as every kind of thing appears, with the hero on its rope and a rival beside it.
void DrawBusyShaft(FenkSpriteWorld& world, float t) {
    world.Dressing(0, 70, 300, 0, 2, Color::Rgb(0x9aa3c7), 0.25f);
    world.Dressing(2, 330, 180, 0.6f, 3, Color::Rgb(0x9aa3c7), 0.2f);
    world.SpeedLine(300, 120, 60, 2, 0.3f);
    world.RivalLine(95, 0.9f, 0.9f, 250, 72, 110, 30);

    world.Anchor(120, 150, t, 0, true, false, 0);
    // Anchor, rope, trail and hero are separate drawings that meet only because they repeat the
    // same points, here 120, 150 for the anchor and 228, 262 for the hero. Moving one means moving
    // all.
    world.Rope(120, 150, 228, 262, TendrioColor::Blue);
    DrawTrail(world, {228, 262}, {-9, 12}, Color::Rgb(0x6478ff));
    DrawHero(world, {228, 262, PlayerPose::Attached});
    world.Anchor(300, 350, t + 1, 1, false, true, 0.7f);
    world.Anchor(195, 650, t + 2, 2, false, false, 0);
    // Four stars in a slanting row, from 236, 420 to 314, 486.
    for (int i = 0; i < 4; ++i) world.Star(236 + 26.0f * static_cast<float>(i), 420 + 22.0f * static_cast<float>(i), i);

    world.Cloud(105, 390, 100, 46, 0, 0);
    world.Meteor(300, 620, 0.4f, 33, 0, 0);
    world.ChronoHazard(110, 712, 0, 52, 0, 0);
    DrawPickups(world, 535);
    DrawRacer(world, 0, {250, 760}, PlayerPose::Normal, TendrioColor::Pink);
    world.Particle(150, 200, 3, Color::Rgb(0xffe56b), 0.8f);
    world.Particle(170, 220, 2, Color::Rgb(0x7df3ff), 0.6f);
    world.Danger(0.6f);
}

void ShootPoses(Gallery& gallery) {
    // The racers carry the poses that a hero in a run has but once at a time.
    gallery.ShowBiome(0, [](FenkSpriteWorld& world) {
        DrawHero(world, {195, 180, PlayerPose::Sleeping});
        DrawRacer(world, 0, {90, 400}, PlayerPose::Normal, TendrioColor::Orange);
        DrawRacer(world, 1, {195, 400}, PlayerPose::Stunned, TendrioColor::Green);
        DrawRacer(world, 2, {300, 400}, PlayerPose::Dead, TendrioColor::Silver);
    });
    // The sleep marks rise and the stun sparks circle.
    gallery.Shot("poses", 0.8f);

    gallery.ShowBiome(0, [](FenkSpriteWorld& world) {
        DrawHero(world, {195, 300, PlayerPose::Attached}, TendrioColor::Pink);
        world.Anchor(120, 180, 0, 1, true, false, 0);
        world.Rope(120, 180, 195, 300, TendrioColor::Pink);
    });
    gallery.Shot("attached", 0);

    // A rival's ghost on its rope, dead racers' ghosts, and the markers of those out of view.
    gallery.ShowBiome(2, [](FenkSpriteWorld& world) {
        const Color pink = TendrioSkinCatalog::GetUiColor(TendrioColor::Pink);
        const Color pinkGlow = TendrioSkinCatalog::GetSkin(TendrioColor::Pink).glowAlive;
        constexpr Color Dead{0.62f, 0.65f, 0.78f, 1};
        world.Anchor(140, 250, 0, 0, false, false, 0);
        // The rope's far end repeats the anchor's position above. Designated fields have to keep
        // the order in which the struct declares them.
        world.Ghost({.onScreen = true,
                     .x = 230,
                     .sy = 360,
                     .body = pink,
                     .glow = pinkGlow,
                     .playerRadius = game::Player::BaseRadius,
                     .ropeVisible = true,
                     .ax = 140,
                     .asy = 250});
        world.RaceGhost(0, {.onScreen = true,
                            .x = 110,
                            .sy = 560,
                            .body = Dead,
                            .glow = Dead,
                            .dead = true,
                            .playerRadius = game::Player::BaseRadius});
        // These two give a position at the edge instead of one in the shaft; the second lies at
        // the bottom and so points down.
        world.RaceGhost(1, {.body = pink, .glow = pinkGlow, .edgeX = 300, .edgeY = 30});
        world.RaceGhost(2, {.body = pink, .glow = pinkGlow, .edgeX = 90, .edgeY = 814, .pointsDown = true});
        DrawHero(world, {260, 600});
    });
    gallery.Shot("ghosts", 0);
}

void ShootPowerModes(Gallery& gallery) {
    const struct {
        const char* name;
        Hero hero;
    } modes[] = {
        {"shield", {195, 420, PlayerPose::Normal, true}},
        {"invulnerable", {195, 420, PlayerPose::Normal, false, true}},
        {"invincible", {195, 420, PlayerPose::Normal, false, false, 0, 2}},
        {"invincible-ending", {195, 420, PlayerPose::Normal, false, false, 0, 0.3f}},
        {"star-mode", {195, 420, PlayerPose::Normal, false, false, 1}},
    };
    for (const auto& [name, hero] : modes) {
        // The scene refers to the loop's own entry, so its shot is taken before the loop moves on.
        gallery.ShowBiome(1, [&](FenkSpriteWorld& world) {
            DrawHero(world, hero);
            DrawPickups(world, 640);
        });
        gallery.Shot(std::string("power-") + name, 0);
    }
}

/// Marks, with a dot every few degrees, the outline from which a touch counts.
void TraceReach(FenkSpriteWorld& world, Vector2 centre, const std::function<bool(const game::Player&)>& touches) {
    constexpr int Dots = 60;
    constexpr float Farthest = 120;
    for (int i = 0; i < Dots; ++i) {
        const float angle = TwoPi * static_cast<float>(i) / Dots;
        const Vector2 toward{std::cos(angle), std::sin(angle)};
        // Almost a point, so the outline is that of the hazard itself and is not widened by the
        // size of a hero.
        game::Player probe{.radius = 0.01f};
        float reach = 0;
        // If even the centre misses, the dot stays there. If nothing misses, the last probe is at
        // 119.5, as the step to 120 ends the loop; a larger hazard would need a higher limit.
        while (reach < Farthest) {
            probe.x = centre.x + toward.x * reach;
            probe.y = centre.y + toward.y * reach;
            if (!touches(probe)) break;
            reach += 0.5f;
        }
        world.TrailDot(probe.x, probe.y, 2.5f, Color::White(), false);
    }
}

void ShootHazards(Gallery& gallery) {
    // The smallest and the largest of each, as the level makes them, with a hero beside them for scale.
    const auto cloud = [](float x, float y, float width, float height) {
        CloudHazard made;
        made.x = x;
        made.y = y;
        made.width = width;
        made.height = height;
        return made;
    };
    const auto meteor = [](float x, float y, float outerRadius, int seed) {
        MeteorHazard made;
        made.x = x;
        made.y = y;
        made.outerRadius = outerRadius;
        // The core is 0.62 of the outer radius, so 29 gives about 18 and 36 about 22.3.
        made.coreRadius = 0.62f * outerRadius;
        // A fixed seed rolls the same shape each time, so the picture and its traced outline can
        // be compared between runs.
        DeterministicRng rng(seed);
        made.RollShape(rng);
        return made;
    };
    const auto glass = [](float x, float y, float halfWidth, float halfHeight) {
        ChronoHazard made;
        made.x = x;
        made.y = y;
        made.halfWidth = halfWidth;
        // Drawing gets only the outer radius, which follows the height. The half width goes into
        // the hazard but not into the picture, so a narrow glass looks no different until its
        // reach is traced.
        made.halfHeight = made.outerRadius = halfHeight;
        return made;
    };
    const std::array clouds{cloud(110, 170, 82, 40), cloud(270, 170, 112, 52)};
    const std::array meteors{meteor(110, 400, 29, 1), meteor(270, 400, 36, 2)};
    // Their widths and heights are drawn apart, so these are the two furthest from the picture's own shape.
    const std::array glasses{glass(110, 640, 36, 48), glass(270, 640, 30, 58)};

    // The first entry spells out the tuple and so fixes the type; the other two are converted to
    // it. All three scenes share one layout, so they can be laid over each other: at rest, at a
    // hit strength of 0.8, and at rest with the outline.
    for (const auto& [name, hit, traced] :
         {std::tuple{"hazards", 0.0f, false}, {"hazards-hit", 0.8f, false}, {"hazards-reach", 0.0f, true}}) {
        gallery.ShowBiome(3, [&](FenkSpriteWorld& world) {
            for (const CloudHazard& each : clouds) {
                world.Cloud(each.x, each.y, each.width, each.height, 0, hit);
                // Traced after the hazard is drawn, from the very object that supplied its
                // position and size, so dots and art cannot drift apart.
                if (traced) TraceReach(world, {each.x, each.y}, [&](const game::Player& p) { return each.Touches(p); });
            }
            for (const MeteorHazard& each : meteors) {
                world.Meteor(each.x, each.y, each.rotation, each.outerRadius, 0, hit);
                if (traced) TraceReach(world, {each.x, each.y}, [&](const game::Player& p) { return each.Touches(p); });
            }
            for (const ChronoHazard& each : glasses) {
                world.ChronoHazard(each.x, each.y, 0, each.outerRadius, 0, hit);
                if (traced) TraceReach(world, {each.x, each.y}, [&](const game::Player& p) { return each.Touches(p); });
            }
            DrawHero(world, {195, 790});
        });
        gallery.Shot(name, 0);
    }
}

} // namespace

void ShootWorld(Gallery& gallery) {
    // The count comes from the catalog, so a new biome gets its picture without a change here.
    for (int biome = 0; biome < static_cast<int>(BiomeCatalog::BuildDefaults().Palettes.size()); ++biome) {
        gallery.ShowBiome(biome, [](FenkSpriteWorld& world) { DrawBusyShaft(world, 0); });
        gallery.Shot("busy-" + std::to_string(biome), 0);
    }
    ShootPoses(gallery);
    ShootPowerModes(gallery);
    ShootHazards(gallery);
    // Leaves the gallery on the first biome with no scene of ours drawn into it.
    gallery.ShowBiome(0);
}

} // namespace tendrio::gallery
