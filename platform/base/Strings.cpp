/*
 * Reads UTF-8 one character at a time through TakeCharacter, which counting, cutting, trimming,
 * case mapping and validation share, so they agree on where characters begin and how damage
 * counts. Append is its counterpart for writing. Split and ReplaceAll search bytes instead, and
 * the number parsers trim their text and leave the digits to std::from_chars.
 */
#include "platform/base/Strings.h"

#include <array>
#include <charconv>
#include <cmath>

#include <utf8proc.h>

namespace tendrio {
namespace {

constexpr char32_t Replacement = 0xFFFD;

/// Removes the first character of a text that is not empty.
char32_t TakeCharacter(std::string_view& text) {
    utf8proc_int32_t character = 0;
    const auto length =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text), &character);
    // An error gives a negative length. One byte is dropped all the same, so each loop over a text
    // comes to its end.
    text.remove_prefix(length > 0 ? length : 1);
    return length > 0 ? static_cast<char32_t>(character) : Replacement;
}

std::string_view Skip(std::string_view text, std::size_t characters) {
    for (; characters > 0 && !text.empty(); --characters) TakeCharacter(text);
    return text;
}

void Append(std::string& text, utf8proc_int32_t character) {
    std::array<utf8proc_uint8_t, 4> bytes;
    // A value that is no valid code point, such as the surrogate 0xD800, is written as U+FFFD.
    // Four bytes hold the longest encoding.
    const auto length =
        utf8proc_encode_char(utf8proc_codepoint_valid(character) ? character : Replacement, bytes.data());
    text.append(bytes.begin(), bytes.begin() + length);
}

std::string MapCharacters(std::string_view text, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
    std::string mapped;
    while (!text.empty()) Append(mapped, map(static_cast<utf8proc_int32_t>(TakeCharacter(text))));
    return mapped;
}

template <class T>
std::optional<T> Parse(std::string_view text) {
    text = Trim(text);
    // std::from_chars takes a minus but no plus. "+5" therefore loses its sign here, while "+-5"
    // keeps it and is refused below.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    // Refuses an empty text, a number out of range and leftovers as in "12px". The last test is
    // for "inf" and "nan", which std::from_chars accepts for floating-point types.
    if (error != std::errc{} || end != text.end() || !std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace

std::u32string ToUtf32(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) characters += TakeCharacter(text);
    return characters;
}

std::string ToUtf8(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) Append(text, static_cast<utf8proc_int32_t>(character));
    return text;
}

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t before = text.size();
        // A genuine U+FFFD takes three bytes and a damaged one is dropped singly, so the size
        // tells them apart.
        if (TakeCharacter(text) == Replacement && before - text.size() == 1) return false;
    }
    return true;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (; !text.empty(); ++count) TakeCharacter(text);
    return count;
}

std::string_view Substring(std::string_view text, std::size_t start, std::size_t count) {
    text = Skip(text, start);
    // What is left after `count` more characters shows where to cut. From character 1 of "naïve",
    // "aïve" has 5 bytes; skipping 2 characters leaves 2, so the first 3 bytes, "aï", are
    // returned. A start or count past the end just stops there.
    return text.substr(0, text.size() - Skip(text, count).size());
}

bool IsWhiteSpace(char32_t character) {
    constexpr char32_t NextLine = 0x85;
    const auto category = utf8proc_category(static_cast<utf8proc_int32_t>(character));
    // Unicode files tab to carriage return and U+0085 under control characters, so the category
    // test alone would miss them. The range covers space, line and paragraph separators.
    return (character >= '\t' && character <= '\r') || character == NextLine ||
           (category >= UTF8PROC_CATEGORY_ZS && category <= UTF8PROC_CATEGORY_ZP);
}

bool IsLetterOrDigit(char32_t character) {
    const auto category = utf8proc_category(static_cast<utf8proc_int32_t>(character));
    // Covers the five letter categories and decimal digits. Combining marks and other numbers,
    // such as "½", are left out.
    return (category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO) || category == UTF8PROC_CATEGORY_ND;
}

std::string_view Trim(std::string_view text) {
    const char *first = nullptr, *last = nullptr;
    while (!text.empty()) {
        const char* start = text.data();
        if (IsWhiteSpace(TakeCharacter(text))) continue;
        if (!first) first = start;
        // Moves past each character that is not white space, so spaces inside the text stay and
        // only those after the last such character are cut.
        last = text.data();
    }
    return first ? std::string_view(first, last) : std::string_view("");
}

bool IsBlank(std::string_view text) {
    return Trim(text).empty();
}
std::string ToUpper(std::string_view text) {
    return MapCharacters(text, utf8proc_toupper);
}
std::string ToLower(std::string_view text) {
    return MapCharacters(text, utf8proc_tolower);
}
// Case is mapped one character to one, so "ß" does not equal "ss". Damaged bytes all become U+FFFD
// and equal one another.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return ToUpper(a) == ToUpper(b);
}
bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    return Contains(ToUpper(text), ToUpper(part));
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
        pieces.push_back(text.substr(0, end));
    }
    // The rest after the last separator is always a piece: "a," gives "a" and "", and an empty
    // text gives one empty piece.
    pieces.push_back(text);
    return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    std::string text;
    for (const std::string& piece : pieces) {
        // Compares addresses, not texts, so a later piece equal to the first still gets its
        // separator.
        if (&piece != &pieces.front()) text += separator;
        text += piece;
    }
    return text;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string replaced;
    // An empty `from` would be found at the start for ever, so the text is then returned
    // unchanged. What was put in is not searched again: "a" to "aa" turns "aba" into "aabaa".
    for (std::size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        replaced.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return replaced.append(text);
}

std::optional<int> ParseInt(std::string_view text) {
    return Parse<int>(text);
}
std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return Parse<std::int64_t>(text);
}
std::optional<float> ParseFloat(std::string_view text) {
    return Parse<float>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

} // namespace tendrio
