/*
 * Finds translated texts by table and key in the selected locale, then in the default one, and at
 * last answers with the key itself. The state is one per process, filled on first use from the
 * content folder and the system's languages, unless Load was called before. String tables are read
 * when first asked for and kept until the next Load.
 */
#include "platform/device/Localization.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <SDL.h>

#include "platform/base/Files.h"
#include "platform/base/JsonReader.h"
#include "platform/base/ProcessState.h"
#include "platform/device/Device.h"
#include "platform/device/StringTable.h"

namespace tendrio::Localization {
namespace {

// locales and tables run in parallel: one index, such as selected, serves both.
struct State {
    std::filesystem::path folder;
    std::vector<Locale> locales;
    std::vector<StringMap<StringTable>> tables; ///< By locale, then by name.
    std::size_t selected = 0;
    Event<> selectedChanged;
};

// The first entry of locales.json, which exists because ReadLocales refuses an empty list.
constexpr std::size_t DefaultLocale = 0;

std::vector<std::string> SystemCodes() {
    std::vector<std::string> codes;
    if (!Device::IsDesktop()) return codes;
    const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> list(SDL_GetPreferredLocales(), SDL_free);
    // The list ends with an entry without a language. Language "pt" with country "BR" gives
    // "pt-BR"; without a country it stays "pt".
    for (const SDL_Locale* locale = list.get(); locale && locale->language; ++locale) {
        codes.emplace_back(locale->language);
        if (locale->country) codes.back().append("-").append(locale->country);
    }
    return codes;
}

State& Loaded() {
    State& state = ProcessState<State>();
    if (state.locales.empty()) Load(ContentPath("strings"), SystemCodes());
    return state;
}

std::vector<Locale> ReadLocales(const std::filesystem::path& file) {
    const JsonReader json = JsonReader::FromFile(file);
    std::vector<Locale> locales;
    for (JsonReader& item : json.Items()) {
        locales.push_back({item.Require("code").As<std::string>(), item.Require("name").As<std::string>()});
        item.RefuseUnknownFields();
    }
    if (locales.empty()) json.Refuse("at least one locale");
    return locales;
}

std::string_view LanguageOf(std::string_view code) {
    return code.substr(0, code.find('-'));
}

std::optional<std::size_t> IndexOf(std::span<const Locale> locales, std::string_view code, bool anyRegion) {
    for (std::size_t index = 0; index < locales.size(); ++index) {
        const std::string_view own = locales[index].code;
        if (anyRegion ? EqualsIgnoreCase(LanguageOf(own), LanguageOf(code)) : EqualsIgnoreCase(own, code)) return index;
    }
    return std::nullopt;
}

// The user's order outweighs an exact match: with locales "en" and "pt-BR", the preferences
// "pt-PT", "en" give "pt-BR", since both passes run for one code before the next is tried.
std::size_t BestMatch(std::span<const Locale> locales, std::span<const std::string> preferredCodes) {
    for (const std::string& code : preferredCodes) {
        for (const bool anyRegion : {false, true}) {
            if (const auto index = IndexOf(locales, code, anyRegion)) return *index;
        }
    }
    return DefaultLocale;
}

// Load destroys the tables, so the returned reference must not be kept across it.
const StringTable& TableOf(std::size_t locale, std::string_view name) {
    State& state = Loaded();
    auto& tables = state.tables[locale];
    if (const auto table = tables.find(name); table != tables.end()) return table->second;
    return tables.emplace(name, StringTable(state.folder / name / state.locales[locale].code)).first->second;
}

} // namespace

void Load(const std::filesystem::path& folder, std::span<const std::string> preferredCodes) {
    // Must not go through Loaded, which calls Load while there are no locales and would recurse
    // without end.
    State& state = ProcessState<State>();
    // Read first, so a file that is refused leaves the earlier state as it was.
    state.locales = ReadLocales(folder / "locales.json");
    state.folder = folder;
    state.tables.assign(state.locales.size(), {});
    state.selected = BestMatch(state.locales, preferredCodes);
}

std::span<const Locale> AvailableLocales() {
    return Loaded().locales;
}

const Locale& SelectedLocale() {
    return Loaded().locales[Loaded().selected];
}

// Matches the full code, ignoring case: "pt" does not select "pt-BR". Choosing the current locale
// again answers true without raising the event, and subscribers already see the new selection.
bool SelectLocale(std::string_view code) {
    State& state = Loaded();
    const auto index = IndexOf(state.locales, code, false);
    if (index && std::exchange(state.selected, *index) != *index) state.selectedChanged.Raise();
    return index.has_value();
}

// Takes the state directly, so subscribing does not load anything.
Event<>& SelectedLocaleChanged() {
    return ProcessState<State>().selectedChanged;
}

std::optional<std::string> Find(std::string_view table, std::string_view key) {
    return TableOf(Loaded().selected, table).Find(key);
}

std::string Get(std::string_view table, std::string_view key) {
    if (auto text = Find(table, key)) return *std::move(text);
    return TableOf(DefaultLocale, table).Find(key).value_or(std::string(key));
}

std::string Get(const LocalizedString& reference) {
    return Get(reference.table, reference.key);
}

} // namespace tendrio::Localization
