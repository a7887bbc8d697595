/*
 * Converts time spans and JSON text, with every misfit raised as a MappingError that shows the
 * value or the parser's detail.
 */
#include "app/data/DocumentMapping.h"

#include <fmt/core.h>

#include "platform/base/Strings.h"

namespace tendrio::app {

// A timestamp is not tested for: it is what remains once the other kinds and null are ruled out.
std::string_view TypeNameOf(const cloud::Value& value) {
    if (value.AsBool()) return "Boolean";
    if (value.AsInteger()) return "Integer";
    if (value.AsDouble()) return "Double";
    if (value.AsText()) return "Text";
    if (value.AsList()) return "List";
    if (value.AsMap()) return "Map";
    return value.IsNull() ? "Null" : "Timestamp";
}

void detail::RefuseValue(const cloud::Value& value, std::string_view wanted) {
    throw MappingError(
        fmt::format("Can't Convert ({0}) of Type ({1}) to {2}", protocol::ToJson(value), TypeNameOf(value), wanted));
}

std::chrono::milliseconds TimespanFirestoreConverter::Read(const cloud::Value& value) {
    // Some 30,000 years: a date plus such a span cannot overflow.
    constexpr double MostSeconds = 1e12;
    // The text "1.5" and the number 1.5 both give 1500 milliseconds.
    const auto seconds = value.AsText() ? ParseDouble(*value.AsText()) : value.AsNumber();
    // Written as a negated comparison so that NaN, which fails every comparison, is refused along
    // with spans beyond the limit.
    if (!seconds || !(std::abs(*seconds) <= MostSeconds)) detail::RefuseValue(value, "Timespan");
    return std::chrono::round<std::chrono::milliseconds>(std::chrono::duration<double>(*seconds));
}

cloud::Value ParseJson(std::string_view text) {
    try {
        return protocol::FromJson(text);
    } catch (const cloud::CloudError& error) {
        throw MappingError(std::string(error.Detail()));
    }
}

} // namespace tendrio::app
