/*
 * Gathers the builders and the shared sprites into the assets of the sprite world, and attaches
 * that world to a parent object. The electric hit takes another way: it is registered as a
 * resource by name instead of being handed over with the assets.
 */
#include "scenes/world/SpriteWorld.h"

#include "platform/scene/Resources.h"
#include "scenes/world/WorldTemplates.h"

namespace tendrio::scenes {

game::FenkSpriteWorld::Assets SpriteWorldAssets() {
    using namespace world;
    // Designated initializers must follow the order in which Assets declares its fields, so a new
    // entry goes in at its declared place. The four sprites at the end are loaded during this call
    // and throw at once if missing, while the builders load theirs when they run.
    return {
        .playerPrefab{"Player", BuildPlayer},
        .ghostPrefab{"Ghost", BuildGhost},
        .ropePrefab{"Rope", BuildRope},
        .anchorPrefab{"Anchor", BuildAnchor},
        .starPrefab{"Star", BuildStar},
        .cloudPrefab{"Cloud", BuildCloud},
        .meteorPrefab{"Meteor", BuildMeteor},
        .chronoHazardPrefab{"ChronoHazard", BuildChronoHazard},
        .gemPrefab = Pickup("Gem", "gem", Color::Rgb(0xb478ff)),
        .shieldPrefab = Pickup("Shield", "shield", Color::Rgb(0x4aa8ff)),
        .bottlePrefab = Pickup("Bottle", "bottle", Color::Rgb(0xffa52e)),
        .vacuumPrefab = Pickup("Vacuum", "magnet", Color::Rgb(0xff4fd9)),
        .starBombPrefab = Pickup("StarBomb", "star-bomb", Color::Rgb(0xffd040)),
        .particlePrefab{"Particle", BuildParticle},
        .backgroundPrefab{"Background", BuildBackground},
        .dangerPrefab{"Danger", BuildDanger},
        .rivalLinePrefab{"RivalLine", BuildRivalLine},
        .circleSprite = Art("Effects/circle"),
        .capsuleSprite = Art("Effects/capsule"),
        .squareSprite = Art("Effects/leaf"),
        .crossSprite = Art("Effects/cross"),
    };
}

game::FenkSpriteWorld& AddSpriteWorld(GameObject& parent) {
    Resources::RegisterValue("Hit_electric", Template{"Hit_electric", world::BuildElectricHit});
    auto& spriteWorld = parent.AddChildWith<game::FenkSpriteWorld>("SpriteWorld");
    spriteWorld.assets = SpriteWorldAssets();
    return spriteWorld;
}

} // namespace tendrio::scenes
