/*
 * Holds the helpers with which the builders load pictures and add sprites, glows, lines and
 * particle systems as named children with a sorting order.
 */
#include "scenes/world/WorldTemplates.h"

#include "platform/scene/Resources.h"

namespace tendrio::scenes::world {

// The path is relative to "World/": "Effects/glow" loads "World/Effects/glow". Throwing here means
// that callers get a sprite or an exception, never null, and need no check of their own.
game::SharedSprite Art(const std::string& path) {
    game::SharedSprite sprite = Resources::Load<Sprite>("World/" + path);
    if (!sprite) throw std::runtime_error("The art has no picture World/" + path);
    return sprite;
}

SpriteRenderer& AddArt(GameObject& parent, std::string name, int order, const std::string& path) {
    return game::AddSpritePiece(parent, std::move(name), order, Art(path));
}

SpriteRenderer& AddGlow(GameObject& parent, int order) {
    return AddArt(parent, "Glow", order, "Effects/glow");
}

LineRenderer& AddLine(GameObject& parent, std::string name, int order, float width, float softness) {
    auto& line = parent.AddChildWith<LineRenderer>(std::move(name));
    line.SetSortingOrder(order);
    line.SetWidthMultiplier(width);
    line.SetSoftness(softness);
    return line;
}

void AddParticles(GameObject& parent, std::string name, int order, ParticleSettings settings) {
    auto& system = parent.AddChildWith<ParticleSystem>(std::move(name));
    system.SetSortingOrder(order);
    system.settings = std::move(settings);
}

} // namespace tendrio::scenes::world
