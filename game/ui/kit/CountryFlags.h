#pragma once

#include <memory>
#include <string_view>

namespace tendrio {
class Sprite;
}

namespace tendrio::game::CountryFlags {

/// The flag (4 by 3) of a country of the catalogue, by its code in any case; none for any other code.
std::shared_ptr<Sprite> Get(std::string_view code);

} // namespace tendrio::game::CountryFlags
