#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tendrio::game {

/// The verdict on a typed username; true when it may be used.
struct UsernameCheck {
    std::string cleaned; ///< Without surrounding white space, also when it is refused.
    std::optional<std::string> error;

    explicit operator bool() const { return !error; }
};

/// What a username may be, and when the player is asked for a name and a country.
namespace ProfileRules {

inline constexpr int NameMinLength = 3;
inline constexpr int NameMaxLength = 16;
inline constexpr int SetupAfterRuns = 3;
inline constexpr int RenameCost = 50; ///< Gems, unless remote tuning sets another price.

UsernameCheck ValidateUsername(std::string_view raw);

/// Profiles from before the flag was stored count as chosen.
bool UsernameWasSelected(std::optional<bool> saved);
/// What the name field starts with: a generated name is not offered for editing.
std::string NameForInput(std::string_view accountName, bool usernameSelected);

bool SetupCompleted(bool usernameSelected, std::string_view selectedCountry);
bool SetupDue(int completedRuns, bool setupCompleted);

/// Whether the profile card's entries are valid and, after the first set-up, also differ from what it opened with.
bool CanConfirm(bool initialSetup, std::string_view initialName, std::string_view initialCountry, std::string_view name,
                std::string_view country);

} // namespace ProfileRules
} // namespace tendrio::game
