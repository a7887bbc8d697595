/*
 * Looks up translated texts by key, with a caller's English as the fallback, and remembers the
 * answers in a cache kept by ProcessState. Upper, CountryName and Error get their translations
 * through Get, which empties the cache when the selected locale code is no longer the one it was
 * filled for. Error works from finished English messages back to keys by exact comparison, so a
 * change of wording at the sender needs the same change in the table here.
 */
#include "game/ui/kit/ProfileLocalization.h"

#include "game/ui/kit/Loc.h"
#include "platform/base/ProcessState.h"
#include "platform/base/Strings.h"
#include "platform/device/Localization.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/LocalizedText.h"

namespace tendrio::game::ProfileLocalization {
namespace {

constexpr std::pair<std::string_view, std::string_view> ErrorKeys[] = {
    {"Include at least one letter.", "profile_error_letter"},
    {"Not connected. Try again.", "profile_error_connection"},
    {"Network error. Try again.", "profile_error_network"},
    {"Letters, numbers and _ only.", "profile_error_characters"},
    {"At least 3 characters.", "profile_error_min_length"},
    {"That name is already taken.", "profile_error_taken"},
    {"Couldn't confirm your profile. Check your connection and try again.", "profile_error_save"},
    {"Choose your country first.", "profile_error_choose_country"},
    {"At most 16 characters.", "profile_error_max_length"},
    {"Your profile is not ready. Please reconnect and try again.", "profile_error_not_ready"},
};

struct Cache {
    std::string localeCode;
    StringMap<std::string> texts;
};

std::string_view FirstNumberIn(std::string_view text) {
    constexpr std::string_view Digits = "0123456789";
    // Without a digit the search gives npos, which the min turns into the full length, so the
    // result is an empty view. "Renaming costs 120 gems." gives "120".
    text.remove_prefix(std::min(text.size(), text.find_first_of(Digits)));
    return text.substr(0, text.find_first_not_of(Digits));
}

/// The table's text is written with the default price, and the message carries the present one.
std::string RenameRefusal(std::string_view message) {
    constexpr std::string_view Key = "profile_error_gems", WrittenPrice = "50";
    // The bare message must not reach the replacement below: it already carries the present price,
    // and at 150 the "50" inside it would be replaced as well, giving "1150".
    if (!Loc::Has(Key)) return std::string(message);
    const std::string_view price = FirstNumberIn(message);
    return ReplaceAll(Get(Key, message), WrittenPrice, price.empty() ? WrittenPrice : price);
}

/// Turkish and Azerbaijani keep the dot of an i in capitals.
bool KeepsDottedI(std::string_view localeCode) {
    // "tr-TR" is cut to "tr". A code without a hyphen stays whole, since substr accepts npos as a
    // length.
    const std::string_view language = localeCode.substr(0, localeCode.find('-'));
    return language == "tr" || language == "az";
}

} // namespace

std::string Get(std::string_view key, std::string_view fallback) {
    Cache& cache = ProcessState<Cache>();
    const std::string& localeCode = Localization::SelectedLocale().code;
    if (cache.localeCode != localeCode) cache = {localeCode, {}};
    if (const auto known = cache.texts.find(key); known != cache.texts.end()) return known->second;
    return cache.texts[std::string(key)] = Loc::GetOr(key, fallback);
}

std::string Upper(std::string_view key, std::string_view fallback) {
    const std::string text = Get(key, fallback);
    return ToUpper(KeepsDottedI(Localization::SelectedLocale().code) ? ReplaceAll(text, "i", "İ") : text);
}

std::string CountryName(const CountryCatalog::Country& country) {
    return Get("country_" + std::string(country.Code), country.Name);
}

void Set(Label* label, std::string_view value) {
    if (!label) return;
    for (LocalizedText* binding : label->Owner().GetComponents<LocalizedText>()) binding->SetEnabled(false);
    label->SetText(value);
}

std::string Error(std::string_view message) {
    // Only the start is compared, as the price that follows varies.
    if (message.starts_with("Not enough gems. Renaming costs ")) return RenameRefusal(message);
    for (const auto& [english, key] : ErrorKeys) {
        if (message == english) return Get(key, message);
    }
    return std::string(message);
}

} // namespace tendrio::game::ProfileLocalization
