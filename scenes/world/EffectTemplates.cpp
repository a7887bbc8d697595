/*
 * Equips root objects as the backdrop, the danger wave, the rival's line, a particle and the
 * electric hit. The first four builders add a view component and hand it its art or its child
 * renderers. The electric hit has no view here: it is four particle systems, described in full by
 * their settings.
 */
#include "game/rendering/views/BackgroundView.h"
#include "game/rendering/views/DangerView.h"
#include "game/rendering/views/ParticleView.h"
#include "game/rendering/views/RivalLineView.h"
#include "scenes/world/WorldTemplates.h"

namespace tendrio::scenes::world {

using namespace game;

void BuildBackground(GameObject& root) {
    auto& view = root.AddComponent<BackgroundView>();
    // The order is the index in `view.art`, so ember is 1. The loop variable is a `std::string` so
    // that the path can be joined with `+`.
    for (const std::string biome : {"midnight", "ember", "verdant", "glacial", "violet"}) {
        const auto piece = [&](const char* name) { return Art("Biomes/" + biome + "/" + name); };
        // Filled by position, so the pieces must keep the order of the fields they go into.
        view.art.push_back({piece("far-a"), piece("far-b"), piece("wall-left"), piece("wall-right"),
                            piece("decor-left"), piece("decor-right")});
    }
    // The art is dim in itself, and rock that hides what is behind it gives the depth.
    view.farAlpha = 1;
    view.wallAlpha = 1;
    view.decorAlpha = 1;
}

void BuildDanger(GameObject& root) {
    root.AddComponent<DangerView>().wave = AddLine(root, "Wave", Layers::Danger, 1);
}

void BuildRivalLine(GameObject& root) {
    auto& view = root.AddComponent<RivalLineView>();
    view.dashLine = AddArt(root, "Dash", Layers::RivalLine, "Effects/dash");
    view.diamondLeft = AddArt(root, "DiamondLeft", Layers::RivalLine, "Effects/square");
    view.diamondRight = AddArt(root, "DiamondRight", Layers::RivalLine, "Effects/square");
    // Tiled, so a wider line repeats the dash and does not stretch it.
    view.dashLine->SetDrawMode(SpriteDrawMode::Tiled);
}

void BuildParticle(GameObject& root) {
    root.AddComponent<ParticleView>().body = AddArt(root, "Body", Layers::Particles, "Effects/ember");
}

void BuildElectricHit(GameObject& root) {
    constexpr Color Charge = Color::Rgb(0x70f7ff);
    AddParticles(root, "Flash", Layers::PlayerFx,
                 {.sprite = Art("Effects/glow"),
                  .burst = 1,
                  .lifetime{0.25f, 0.25f},
                  .size{2.4f, 2.4f},
                  .color = Charge.WithAlpha(0.6f),
                  .endScale = 1.6f,
                  .fadeOut = 1});
    // Grows from 0.9 to 4.05 across, just past the flash, which ends at 3.84.
    AddParticles(root, "Ring", Layers::PlayerFx,
                 {.sprite = Art("Effects/ring"),
                  .burst = 1,
                  .lifetime{0.35f, 0.35f},
                  .size{0.9f, 0.9f},
                  .color = Charge,
                  .endScale = 4.5f,
                  .fadeOut = 1});
    // The burst gives 7 bolts and the rate about 11 more over the half second, so the crackle
    // outlasts the flash although no bolt lives longer than 0.28 seconds.
    AddParticles(root, "Bolts", Layers::PlayerFx,
                 {.sprite = Art("Effects/bolt"),
                  .duration = 0.5f,
                  .burst = 7,
                  .rate = 22,
                  .area{0.3f, 0.3f},
                  .speed{5, 9},
                  .lifetime{0.14f, 0.28f},
                  .size{0.9f, 1.5f},
                  .faceDirection = true,
                  .color = Charge,
                  .otherColor = Color::White(),
                  .drag = 7});
    AddParticles(root, "Sparks", Layers::PlayerFx,
                 {.sprite = Art("Effects/ember"),
                  .burst = 16,
                  .speed{3, 9},
                  .lifetime{0.4f, 0.9f},
                  .size{0.2f, 0.4f},
                  .color = Charge,
                  .otherColor = Color::Rgb(0xfff6d5),
                  .gravity{0, -4},
                  .drag = 3,
                  .endScale = 0.3f});
}

} // namespace tendrio::scenes::world
