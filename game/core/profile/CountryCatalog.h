#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

/// The countries that a player can pick for the profile.
namespace tendrio::game::CountryCatalog {

struct Country {
    std::string_view Code; ///< Two capital letters.
    std::string_view Name; ///< In English.
};

/// In the byte order of their names.
std::span<const Country> All();

/// The code as the catalogue spells it, whether or not it has such a row.
std::string Normalize(std::string_view code);
std::optional<Country> TryGet(std::string_view code);

/// A stored profile's country if it is known and the player chose it, else empty. A profile from before
/// `selectedByUser` was stored counts as chosen when it was confirmed.
std::string SelectedCode(std::string_view code, std::optional<bool> selectedByUser, bool legacyConfirmedProfile);

} // namespace tendrio::game::CountryCatalog
