/*
 * Pins the rules for a player's profile: which names are accepted, when the card may be confirmed,
 * when setup is due and which stored country code counts. The rules called here are functions of
 * their arguments alone, so no test prepares any state.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "game/core/profile/CountryCatalog.h"
#include "game/core/profile/ProfileRules.h"

namespace tendrio::game {
namespace {

TEST(ProfileRules, AUsernameIsRefusedForItsFirstFault) {
    // Spaces at the ends, the no-break one included, are trimmed before counting. Length is in
    // characters: "éé" is four bytes in UTF-8 and still too short.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"  ab\u00a0", "At least 3 characters."},
        {"éé", "At least 3 characters."},
        {"abcdefghijklmnopq", "At most 16 characters."},
        {"a-b", "Letters, numbers and _ only."},
        {"Zoé", "Letters, numbers and _ only."},
        {"1_3", "Include at least one letter."},
        {"_a_", std::nullopt},
        {" abcdefghijklmnop ", std::nullopt},
    };
    for (const auto& [name, error] : cases) EXPECT_EQ(ProfileRules::ValidateUsername(name).error, error) << name;
    // The trimmed name is returned even when it is refused.
    EXPECT_EQ(ProfileRules::ValidateUsername(" ab ").cleaned, "ab");
}

TEST(ProfileRules, TheCardConfirmsOnlyAValidChange) {
    // The first argument permits confirming without a change; the last two are the new name and
    // country. When it is false, differing spaces or the case of the code are no change, but the
    // case of the name is.
    EXPECT_TRUE(ProfileRules::CanConfirm(true, "Ada", "DE", "Ada", "DE"));
    EXPECT_FALSE(ProfileRules::CanConfirm(true, "", "", "Ada", "ZZ"));
    EXPECT_FALSE(ProfileRules::CanConfirm(true, "", "", "A", "DE"));
    EXPECT_FALSE(ProfileRules::CanConfirm(false, " Ada", "DE", "Ada  ", "de"));
    EXPECT_TRUE(ProfileRules::CanConfirm(false, "Ada", "DE", "ADA", "DE"));
    EXPECT_TRUE(ProfileRules::CanConfirm(false, "Ada", "DE", "Ada", "FR"));
}

TEST(ProfileRules, SetupIsDueAfterThreeRunsUntilNameAndCountryAreChosen) {
    EXPECT_FALSE(ProfileRules::SetupDue(2, false));
    EXPECT_TRUE(ProfileRules::SetupDue(3, ProfileRules::SetupCompleted(true, "")));
    EXPECT_TRUE(ProfileRules::SetupDue(3, ProfileRules::SetupCompleted(false, "DE")));
    EXPECT_FALSE(ProfileRules::SetupDue(3, ProfileRules::SetupCompleted(true, "DE")));
}

TEST(CountryCatalog, HoldsEachCountryOnceInTheOrderOfTheNames) {
    std::set<std::string_view> codes;
    for (const auto& country : CountryCatalog::All()) codes.insert(country.Code);
    EXPECT_EQ(codes.size(), 249u);
    EXPECT_TRUE(std::ranges::is_sorted(CountryCatalog::All(), {}, &CountryCatalog::Country::Name));
}

TEST(CountryCatalog, AStoredCodeCountsWhenItIsKnownAndWasChosen) {
    // The second argument decides if it is set, and only otherwise does the third. An unknown code
    // gives nothing either way.
    EXPECT_EQ(CountryCatalog::SelectedCode(" xk ", std::nullopt, true), "XK");
    EXPECT_EQ(CountryCatalog::SelectedCode("il", true, false), "PS");
    EXPECT_EQ(CountryCatalog::SelectedCode("DE", false, true), "");
    EXPECT_EQ(CountryCatalog::SelectedCode("ZZ", true, true), "");
}

} // namespace
} // namespace tendrio::game
