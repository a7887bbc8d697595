/*
 * Looks up texts by locale code regardless of case, and reads such a table from a cloud value.
 */
#include "app/presentation/text/RemoteLocalizedString.h"

#include "platform/base/Log.h"
#include "protocol/ValueJson.h"

namespace tendrio::app {

bool RemoteLocalizedString::LocaleIgnoreCaseComparer::operator()(const std::string& left,
                                                                 const std::string& right) const {
    // Takes unsigned char because std::tolower is undefined for negative values, which a plain
    // char can have.
    const auto lower = [](unsigned char letter) { return std::tolower(letter); };
    // "fil-PH" and "FIL-ph" are each not less than the other, so the map treats them as one key.
    return std::ranges::lexicographical_compare(left, right, {}, lower, lower);
}

std::optional<std::string> RemoteLocalizedString::TryEvaluate(const std::string& code) const {
    const auto entry = _texts.find(code);
    if (entry == _texts.end()) return std::nullopt;
    return entry->second;
}

std::string RemoteLocalizedString::Evaluate(const std::string& code) const {
    auto text = TryEvaluate(code);
    if (!text && code == "fil") text = TryEvaluate("fil-PH");
    if (text) return *text;

    const std::string error = fmt::format("No Remote Localization Text Available for Locale ({0})", code);
    Log::Error(error);
    return error;
}

RemoteLocalizedString DocumentConverter<RemoteLocalizedString>::Read(const cloud::Value& value) {
    if (!value.AsMap()) detail::RefuseValue(value, "RemoteLocalizedString");
    RemoteLocalizedString::Table texts;
    for (const auto& [code, text] : value.Fields()) {
        // Codes that differ only in case share one entry, and the one read later wins. A null is
        // skipped and does not erase an earlier text.
        if (!text.IsNull()) texts[code] = text.AsText().value_or(protocol::ToJson(text));
    }
    return RemoteLocalizedString(std::move(texts));
}

} // namespace tendrio::app
