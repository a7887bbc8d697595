#pragma once

#include <string>
#include <string_view>

#include "game/core/profile/CountryCatalog.h"

namespace tendrio {
class Label;
}

/// The texts of the profile, country and username screens.
namespace tendrio::game::ProfileLocalization {

/// The table's text, else the fallback. The first answer for a key is kept until the locale changes.
std::string Get(std::string_view key, std::string_view fallback);
std::string Upper(std::string_view key, std::string_view fallback);
std::string CountryName(const CountryCatalog::Country& country);

/// Sets a text that no change of locale will overwrite.
void Set(Label* label, std::string_view value);

/// Translates an English message of the profile flow; any other message comes back as it is.
std::string Error(std::string_view message);

} // namespace tendrio::game::ProfileLocalization
