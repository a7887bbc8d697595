#pragma once

#include <string>

#include "game/core/content/TendrioColor.h"
#include "platform/base/Color.h"

namespace tendrio::game {

/// The hero in one colour: its sprites, and the colours that are drawn around it.
struct TendrioSkinData {
    TendrioColor color{};
    std::string name; ///< "Blue" to "Yellow".

    // Resource paths of the sprites, for whoever draws them to load.
    std::string normal;
    std::string attached;
    std::string stunned;
    std::string dead;
    std::string sleeping;
    std::string icon;

    Color glowAlive;
    Color glowStunned;
    Color glowDead;
    Color trailColor;
    Color sparkColor;
    Color ropeColor;
    Color ropeHaloColor;
    Color uiColor;
};

namespace TendrioSkinCatalog {

inline constexpr char SkinPathPrefix[] = "ZandovarArt/gameplay/skins/tendrio-";

/// Lives as long as the process. A number that is no colour, as a damaged save may hold, gives the blue skin.
const TendrioSkinData& GetSkin(TendrioColor color);
Color GetUiColor(TendrioColor color);

} // namespace TendrioSkinCatalog
} // namespace tendrio::game
