#pragma once

#include <string>

#include "game/core/content/TendrioSkinCatalog.h"
#include "game/core/services/Currency.h"
#include "platform/base/Strings.h"

/// The IDs of the items that stand for the game's own things.
namespace tendrio::app {

inline std::string CurrencyItemId(game::Currency currency) {
    return currency == game::Currency::Gem ? "gem" : "star";
}

inline std::string SkinItemId(game::TendrioColor color) {
    return "skin_" + ToLower(game::TendrioSkinCatalog::GetSkin(color).name);
}

} // namespace tendrio::app
