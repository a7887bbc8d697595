/*
 * Looks the code up in the catalogue and loads the flag under the catalogue's own spelling, so the
 * caller's letter case never reaches the path.
 */
#include "game/ui/kit/CountryFlags.h"

#include "game/core/profile/CountryCatalog.h"
#include "platform/graphics/Sprite.h"
#include "platform/scene/Resources.h"

namespace tendrio::game::CountryFlags {

std::shared_ptr<Sprite> Get(std::string_view code) {
    const auto country = CountryCatalog::TryGet(code);
    return country ? Resources::Load<Sprite>("CountryFlags/" + std::string(country->Code)) : nullptr;
}

} // namespace tendrio::game::CountryFlags
