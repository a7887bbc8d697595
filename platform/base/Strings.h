#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// UTF-8 text. Lengths, cuts and case work on characters; a damaged byte reads as U+FFFD.
namespace tendrio {

std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u32string_view characters);
bool IsValidUtf8(std::string_view text);

std::size_t CharacterCount(std::string_view text);
/// At most `count` characters, from character `start`.
std::string_view Substring(std::string_view text, std::size_t start, std::size_t count = std::string_view::npos);

bool IsWhiteSpace(char32_t character);
bool IsLetterOrDigit(char32_t character);
std::string_view Trim(std::string_view text);
/// Empty, or white space only.
bool IsBlank(std::string_view text);

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool ContainsIgnoreCase(std::string_view text, std::string_view part);
inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

/// Keeps empty pieces.
std::vector<std::string_view> Split(std::string_view text, char separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// The whole text as a number, with an optional sign and white space around it; none when it is not one, does not fit
/// or is not finite.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

struct StringHash : std::hash<std::string_view> {
    using is_transparent = void;
};
/// A map that `find` searches by a view, without making a string of it.
template <class Value>
using StringMap = std::unordered_map<std::string, Value, StringHash, std::equal_to<>>;

} // namespace tendrio
