#pragma once

#include <map>

#include "app/data/DocumentMapping.h"
#include "platform/base/Format.h"
#include "platform/device/Localization.h"

namespace tendrio::app {

/// A text for each locale, as a cloud document holds it: a map from locale code, in any case, to text.
class RemoteLocalizedString {
public:
    struct LocaleIgnoreCaseComparer {
        bool operator()(const std::string& left, const std::string& right) const;
    };
    using Table = std::map<std::string, std::string, LocaleIgnoreCaseComparer>;

    RemoteLocalizedString() = default;
    explicit RemoteLocalizedString(Table texts) : _texts(std::move(texts)) {}

    const Table& Dictionary() const { return _texts; }
    std::optional<std::string> TryEvaluate(const std::string& code) const;
    /// "fil" falls back on "fil-PH", and nothing else does: a missing text is an error, and reads as that error.
    std::string Evaluate(const std::string& code) const;
    std::string Evaluate(const Locale& locale) const { return Evaluate(locale.code); }

    /// With every text's placeholders filled.
    template <class... Args>
    RemoteLocalizedString Format(const Args&... arguments) const {
        Table filled = _texts;
        for (auto& [code, text] : filled) text = tendrio::Format(text, arguments...);
        return RemoteLocalizedString(std::move(filled));
    }

private:
    Table _texts;
};

template <>
struct DocumentConverter<RemoteLocalizedString> {
    /// Takes any map. A locale whose value is null has no text, and any other value counts by its text form.
    static RemoteLocalizedString Read(const cloud::Value& value);
    static cloud::Value Write(const RemoteLocalizedString& text) { return ToValue(text.Dictionary()); }
};

} // namespace tendrio::app
