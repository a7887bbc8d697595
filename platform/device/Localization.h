#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/Event.h"

namespace tendrio {

struct Locale {
    std::string code; ///< Such as "en" or "pt-BR".
    std::string name; ///< As its speakers write it.

    bool operator==(const Locale&) const = default;
};

/// Names an entry of a string table, whatever the locale.
struct LocalizedString {
    std::string table;
    std::string key;

    bool IsEmpty() const { return key.empty(); }
    bool operator==(const LocalizedString&) const = default;
};

/// The player's language and the texts in it. `content/strings/locales.json` lists the locales, the default first, and
/// `content/strings/<table>/<locale>/` holds each StringTable, which is read on first use. The locale starts as the
/// best match for the system's. Main thread only.
namespace Localization {

std::span<const Locale> AvailableLocales();
const Locale& SelectedLocale();
/// Answers false, and changes nothing, for a code that is not available.
bool SelectLocale(std::string_view code);
Event<>& SelectedLocaleChanged();

/// The entry in the selected locale itself.
std::optional<std::string> Find(std::string_view table, std::string_view key);
/// The entry in the selected locale, else in the default one, else the key.
std::string Get(std::string_view table, std::string_view key);
std::string Get(const LocalizedString& reference);

/// Starts afresh from the strings of another folder, choosing by the given codes, the most wanted first.
void Load(const std::filesystem::path& folder, std::span<const std::string> preferredCodes);

} // namespace Localization
} // namespace tendrio
