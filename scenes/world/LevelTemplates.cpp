/*
 * Builds what a run meets in the level: anchors, stars, pickups, clouds, meteors and chrono
 * hazards. Each builder adds a view to the root and fills its fields with the pieces it makes,
 * then sets any sizes, colors or opacities that this kind needs. The pickups share one builder,
 * made by a function that takes their name, picture and light, while the others have a builder
 * each.
 */
#include "game/rendering/views/AnchorView.h"
#include "game/rendering/views/HazardViews.h"
#include "game/rendering/views/PowerupView.h"
#include "game/rendering/views/StarView.h"
#include "scenes/world/WorldTemplates.h"

namespace tendrio::scenes::world {

using namespace game;

void BuildAnchor(GameObject& root) {
    auto& view = root.AddComponent<AnchorView>();
    GameObject& pulse = root.AddChild("Pulse");
    view.pulseGroup = pulse.GetTransform();
    view.glow = AddGlow(pulse, Layers::Anchors);
    view.body = AddSpritePiece(pulse, "Body", Layers::Anchors);
    // The ring hangs from the root, outside the pulse group, so scaling that group leaves it
    // alone.
    view.candidateRing = AddArt(root, "CandidateRing", Layers::Anchors, "Effects/reticle");
    // Art throws for a missing picture, so a lost variant stops the building of any anchor, not
    // just of those that would show it.
    view.variants = {Art("Anchors/spire"), Art("Anchors/prism"), Art("Anchors/cluster")};
    view.glowRadius = 25;
    view.attachedGlowRadius = 30;
}

void BuildStar(GameObject& root) {
    auto& view = root.AddComponent<StarView>();
    view.glow = AddGlow(root, Layers::Stars);
    view.body = AddArt(root, "Body", Layers::Stars, "Pickups/star");
}

// The builder is called after this function has returned, so it captures the picture's name and
// the light by value; captured references could outlive their arguments. The name and the picture
// may differ: "Vacuum" with "magnet" is drawn from "Pickups/magnet".
Template Pickup(std::string name, const std::string& picture, Color light) {
    // Only the rays turn: a pickup that stays upright is known at a glance.
    const auto build = [picture, light](GameObject& root) {
        auto& view = root.AddComponent<PowerupView>();
        view.glow = AddGlow(root, Layers::Powerups);
        GameObject& spin = root.AddChild("Spin");
        view.spinGroup = spin.GetTransform();
        view.inner = AddArt(spin, "Rays", Layers::Powerups, "Effects/rays");
        view.body = AddArt(root, "Body", Layers::Powerups, "Pickups/" + picture);
        view.glowColor = light.WithAlpha(0.3f);
        view.innerColor = light.WithAlpha(0.55f);
        view.glowRadius = 28;
        view.bodyDiameterPerRadius = 2.8f;
        // Twice the body's ratio, so the rays reach out past the body on all sides: at a radius of
        // 10 the two are 56 and 28 across.
        view.innerDiameterPerRadius = 5.6f;
        view.pulseAmplitude = 0.08f;
    };
    return {std::move(name), build};
}

void BuildCloud(GameObject& root) {
    auto& view = root.AddComponent<CloudView>();
    view.matte = AddArt(root, "Matte", Layers::Hazards, "Effects/glow");
    view.glow = AddGlow(root, Layers::Hazards);
    // The rate times the longest lifetime is 5 × 2.2 = 11, just below the cap of 12, so the cap
    // does not interrupt the mist. Raise the three together.
    AddParticles(root, "Mist", Layers::Hazards,
                 {.sprite = Art("Effects/glow"),
                  .loop = true,
                  .rate = 5,
                  .maxParticles = 12,
                  .area{42, 16},
                  .speed{3, 9},
                  .lifetime{1.4f, 2.2f},
                  .size{22, 34},
                  .color = Color::Rgb(0xa765e6, 0.35f),
                  .endScale = 1.4f,
                  .fadeIn = 0.4f});
    AddParticles(root, "Static", Layers::Hazards,
                 {.sprite = Art("Effects/bolt"),
                  .loop = true,
                  .rate = 7,
                  .maxParticles = 4,
                  .area{52, 27},
                  .lifetime{0.12f, 0.22f},
                  .size{16, 26},
                  .rotation{0, 360},
                  .color = Color::Rgb(0xffe9ff)});
    // Added after both particle systems, so the cloud covers them where they overlap; the hit
    // overlay comes last to lie over the cloud.
    view.body = AddArt(root, "Body", Layers::Hazards, "Hazards/cloud");
    view.hitOverlay = AddArt(root, "HitOverlay", Layers::Hazards, "Effects/glow");
}

void BuildMeteor(GameObject& root) {
    auto& view = root.AddComponent<MeteorView>();
    view.glow = AddGlow(root, Layers::Hazards);
    view.body = AddArt(root, "Body", Layers::Hazards, "Hazards/meteor");
    view.glowAlpha = 0.34f;
}

void BuildChronoHazard(GameObject& root) {
    auto& view = root.AddComponent<ChronoHazardView>();
    view.glow = AddGlow(root, Layers::Hazards);
    view.body = AddArt(root, "Body", Layers::Hazards, "Hazards/chrono");
}

} // namespace tendrio::scenes::world
