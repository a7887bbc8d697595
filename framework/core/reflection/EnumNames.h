#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Names for an enumeration's values. It opts in with a table beside its declaration:
///
///     constexpr auto NamesOf(Mood) {
///         return std::to_array<EnumName<Mood>>({{Mood::Calm, "Calm"}, {Mood::Wild, "Wild"}});
///     }
namespace tendrio {

template <class T>
struct EnumName {
    T value;
    std::string_view name;
};

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T value) { NamesOf(value); };

/// A value without a name reads as its number.
template <NamedEnum T>
std::string NameOf(T value) {
    for (const auto& entry : NamesOf(value)) {
        if (entry.value == value) return std::string(entry.name);
    }
    return std::to_string(static_cast<long long>(value));
}

template <NamedEnum T>
std::optional<T> ParseEnum(std::string_view name) {
    for (const auto& entry : NamesOf(T{})) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

/// Ascending by number.
template <NamedEnum T>
std::vector<T> GetEnumValues() {
    std::vector<T> values;
    for (const auto& entry : NamesOf(T{})) values.push_back(entry.value);
    std::ranges::sort(values);
    return values;
}

} // namespace tendrio
