#pragma once

#include "game/rendering/views/Pieces.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/scene/Template.h"

/// The builders of the sprite world's templates. Of pieces with one sorting order, the one added later lies on top.
namespace tendrio::scenes::world {

/// A picture of content/art/World. Throws `std::runtime_error` when there is none.
game::SharedSprite Art(const std::string& path);
SpriteRenderer& AddArt(GameObject& parent, std::string name, int order, const std::string& path);
SpriteRenderer& AddGlow(GameObject& parent, int order);
LineRenderer& AddLine(GameObject& parent, std::string name, int order, float width, float softness = 0);
void AddParticles(GameObject& parent, std::string name, int order, ParticleSettings settings);

// Those who swing.
void BuildPlayer(GameObject& root);
void BuildGhost(GameObject& root);
void BuildRope(GameObject& root);

// What hangs in the shaft.
void BuildAnchor(GameObject& root);
void BuildStar(GameObject& root);
Template Pickup(std::string name, const std::string& picture, Color light);
void BuildCloud(GameObject& root);
void BuildMeteor(GameObject& root);
void BuildChronoHazard(GameObject& root);

// The backdrop and the effects.
void BuildBackground(GameObject& root);
void BuildDanger(GameObject& root);
void BuildRivalLine(GameObject& root);
void BuildParticle(GameObject& root);
/// About two units across, for the driver to scale.
void BuildElectricHit(GameObject& root);

} // namespace tendrio::scenes::world
