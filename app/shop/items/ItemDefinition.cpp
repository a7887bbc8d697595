/*
 * Gives each ID one spelling: "No-Ads Token" becomes "no_ads_token".
 */
#include "app/shop/items/ItemDefinition.h"

#include "platform/base/Strings.h"

namespace tendrio::app {

std::string ItemDefinition::NormalizeID(std::string_view id) {
    return ToLower(ReplaceAll(ReplaceAll(id, " ", "_"), "-", "_"));
}

} // namespace tendrio::app
