/*
 * Turns version text into numbers that compare one by one, and back into text.
 */
#include "app/config/gate/Version.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/base/Strings.h"

namespace tendrio::app {

Version Version::Parse(std::string_view text) {
    Version version;
    // A piece that is no number becomes -1, which the check below refuses: "1.x.0" gives 1, -1, 0.
    for (const std::string_view piece : Split(text, '.')) version._numbers.push_back(ParseInt(piece).value_or(-1));
    const std::size_t count = version._numbers.size();
    // The count comes first, since ranges::min needs a non-empty list.
    if (count < 2 || count > 4 || std::ranges::min(version._numbers) < 0)
        throw MappingError(fmt::format("\"{}\" is no version like 1.4.0", text));
    return version;
}

std::string Version::ToString() const {
    return fmt::format("{}", fmt::join(_numbers, "."));
}

Version VersionFirestoreConverter::Read(const cloud::Value& value) {
    if (const auto text = value.AsText()) return Version::Parse(*text);
    throw MappingError(fmt::format("Can't Convert {0} to Version", TypeNameOf(value)));
}

} // namespace tendrio::app
