/*
 * Tells a real player name from a placeholder and paints a racer's portrait from the icon of its
 * colour's skin.
 */
#pragma once

#include <string_view>

#include "game/core/content/TendrioSkinCatalog.h"
#include "platform/base/Strings.h"
#include "platform/graphics/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"

/// What the race's lobby and its result card both need.
namespace tendrio::game {

inline bool IsNameless(std::string_view playerName) {
    // The comparison ignores case, so "you" counts as nameless, while "Youri" is a name.
    return IsBlank(playerName) || EqualsIgnoreCase(playerName, "YOU");
}

inline void ShowPortrait(const Handle<Image>& portrait, TendrioColor color, Color tint = Color::White()) {
    if (!portrait) return;
    portrait->SetSprite(Resources::Load<Sprite>(TendrioSkinCatalog::GetSkin(color).icon));
    portrait->SetColor(tint);
}

} // namespace tendrio::game
