/*
 * Checks typed usernames and decides when the profile set-up is due and when its entries may be
 * confirmed. Names are trimmed before they are judged, and countries are checked against the
 * catalogue.
 */
#include "game/core/profile/ProfileRules.h"

#include <algorithm>

#include "game/core/profile/CountryCatalog.h"
#include "platform/base/Format.h"
#include "platform/base/Strings.h"

namespace tendrio::game::ProfileRules {
namespace {

bool IsAsciiLetter(char character) {
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z');
}

bool IsNameCharacter(char character) {
    return IsAsciiLetter(character) || (character >= '0' && character <= '9') || character == '_';
}

std::optional<std::string> FindFault(std::string_view name) {
    const auto length = CharacterCount(name);
    // The first fault found is the one shown, so the order matters: "12" is told of its length,
    // and only a long enough "123" is told that it lacks a letter.
    if (length < NameMinLength) return Format("At least {0} characters.", NameMinLength);
    if (length > NameMaxLength) return Format("At most {0} characters.", NameMaxLength);
    if (!std::ranges::all_of(name, IsNameCharacter)) return "Letters, numbers and _ only.";
    if (std::ranges::none_of(name, IsAsciiLetter)) return "Include at least one letter.";
    return std::nullopt;
}

} // namespace

UsernameCheck ValidateUsername(std::string_view raw) {
    const std::string_view cleaned = Trim(raw);
    return {std::string(cleaned), FindFault(cleaned)};
}

bool UsernameWasSelected(std::optional<bool> saved) {
    return saved.value_or(true);
}

std::string NameForInput(std::string_view accountName, bool usernameSelected) {
    return std::string(usernameSelected ? accountName : "");
}

bool SetupCompleted(bool usernameSelected, std::string_view selectedCountry) {
    return usernameSelected && CountryCatalog::TryGet(selectedCountry);
}

bool SetupDue(int completedRuns, bool setupCompleted) {
    // With SetupAfterRuns at 3, the set-up is not due after 2 runs, and from the third on it stays
    // due until it is completed.
    return !setupCompleted && completedRuns >= SetupAfterRuns;
}

bool CanConfirm(bool initialSetup, std::string_view initialName, std::string_view initialCountry, std::string_view name,
                std::string_view country) {
    const UsernameCheck check = ValidateUsername(name);
    if (!check || !CountryCatalog::TryGet(country)) return false;
    // Both names are trimmed and both countries normalised before comparing, so added spaces or
    // another spelling of the same code do not count as a change.
    return initialSetup || check.cleaned != Trim(initialName) ||
           CountryCatalog::Normalize(country) != CountryCatalog::Normalize(initialCountry);
}

} // namespace tendrio::game::ProfileRules
