/*
 * Turns numbers and texts into strings by patterns and styles, rounding on decimal digits.
 * `FormatWith` copies a pattern and hands each placeholder to `FillPlaceholder`, which picks the
 * argument and goes on to `FormatValue`. There the held type selects a `Styled` overload; outside
 * hexadecimal, a styled finite number becomes a `Decimal`, its style a `Layout`, and `Write` joins
 * the two. A style that does not fit a number ends in a `FormatError`, while text ignores its
 * style.
 */
#include "platform/base/Format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/core.h>

#include "platform/base/Strings.h"

namespace tendrio {
namespace {

struct Layout {
    std::size_t wholeDigits = 1, leastDecimals = 0, mostDecimals = 0;
    bool grouped = false;
};

/// A number as decimal digits, so that rounding sees what was written and not its binary neighbour.
struct Decimal {
    bool negative = false;
    // The digits without their point: 12.5 is "125" with 2 whole digits.
    std::string digits;
    std::size_t wholeDigits = 0;
};

Decimal ToDecimal(std::int64_t value) {
    const auto magnitude = static_cast<std::uint64_t>(value);
    // Negating as unsigned also holds for the lowest int64, whose magnitude does not fit the
    // signed type.
    std::string digits = std::to_string(value < 0 ? 0 - magnitude : magnitude);
    return {value < 0, digits, digits.size()};
}

template <std::floating_point T>
Decimal ToDecimal(T value) {
    std::array<char, 400> buffer;
    // Without a precision, `to_chars` gives the shortest digits that read back as the same value,
    // and 400 characters hold those of any double, from 309 whole digits to some 324 decimals.
    char* end = std::to_chars(buffer.begin(), buffer.end(), std::abs(value), std::chars_format::fixed).ptr;
    std::string digits(buffer.begin(), end);
    const std::size_t point = std::min(digits.find('.'), digits.size());
    digits.erase(point, 1);
    return {value < 0, digits, point};
}

void RoundTo(Decimal& number, std::size_t decimals) {
    // 2.675 to 2 decimals is "2675" with 3 kept; the dropped 5 turns 267 into 268.
    const std::size_t kept = number.wholeDigits + decimals;
    bool carry = kept < number.digits.size() && number.digits[kept] >= '5';
    number.digits.resize(kept, '0');
    for (auto digit = number.digits.rbegin(); carry && digit != number.digits.rend(); ++digit) {
        carry = *digit == '9';
        *digit = carry ? '0' : static_cast<char>(*digit + 1);
    }
    // 9.99 to 1 decimal carries through both nines to "00", so a leading 1 makes it 10.0.
    if (carry) {
        number.digits.insert(0, "1");
        ++number.wholeDigits;
    }
}

std::string Write(Decimal number, const Layout& layout) {
    RoundTo(number, layout.mostDecimals);
    std::string whole = number.digits.substr(0, number.wholeDigits);
    std::string decimals = number.digits.substr(number.wholeDigits);
    while (decimals.size() > layout.leastDecimals && decimals.back() == '0') decimals.pop_back();
    if (whole.size() < layout.wholeDigits) whole.insert(0, layout.wholeDigits - whole.size(), '0');
    if (layout.grouped) {
        // 1234567 gets its first comma at 4, its next at 1: 1,234,567.
        for (std::size_t at = whole.size(); at > 3; at -= 3) whole.insert(at - 3, ",");
    }
    // Judged after rounding, so that -0.04 with one decimal is 0.0 and not -0.0.
    if (number.negative && number.digits.find_first_not_of('0') != std::string::npos) whole.insert(0, "-");
    return decimals.empty() ? whole : whole + '.' + decimals;
}

[[noreturn]] void RefuseStyle(std::string_view style) {
    throw FormatError(fmt::format("\"{}\" is no style for this value", style));
}

std::size_t Precision(std::string_view style, std::size_t fallback) {
    constexpr int Most = 99;
    if (style.size() == 1) return fallback;
    const auto precision = ParseInt(style.substr(1));
    if (!precision || *precision < 0 || *precision > Most) RefuseStyle(style);
    return static_cast<std::size_t>(*precision);
}

Layout ParseLayout(std::string_view style) {
    switch (std::toupper(static_cast<unsigned char>(style.front()))) {
        case 'N': return {1, Precision(style, 2), Precision(style, 2), true};
        case 'F': return {1, Precision(style, 2), Precision(style, 2), false};
        case 'D': return {Precision(style, 1), 0, 0, false};
    }
    if (style.find_first_not_of("0#,.") != std::string_view::npos) RefuseStyle(style);
    const std::string_view whole = style.substr(0, style.find('.'));
    const std::string_view decimals = style.substr(std::min(whole.size() + 1, style.size()));
    const auto zeros = [](std::string_view part) { return static_cast<std::size_t>(std::ranges::count(part, '0')); };
    // `0.#` gives at least 0 and at most 1 decimal, so 2 stays "2" and 2.54 becomes "2.5"; without
    // a point the decimal part is empty.
    return {zeros(whole), zeros(decimals), decimals.size(), whole.find(',') != std::string_view::npos};
}

std::string Styled(std::string_view text, std::string_view) {
    return std::string(text);
}

std::string Styled(FormatArgument::Integer number, std::string_view style) {
    if (style.empty()) return std::to_string(number.value);
    if (style.front() != 'X' && style.front() != 'x') return Write(ToDecimal(number.value), ParseLayout(style));
    // A negative number was widened to 64 bits, so the mask cuts it back to its own size: an 8-bit
    // -1 is `ff`, not sixteen f's.
    const std::uint64_t bits = static_cast<std::uint64_t>(number.value) & (~std::uint64_t{0} >> (64 - number.bits));
    const std::string digits = fmt::format("{:0{}x}", bits, std::max<std::size_t>(Precision(style, 1), 1));
    return style.front() == 'X' ? ToUpper(digits) : digits;
}

template <std::floating_point T>
std::string Styled(T number, std::string_view style) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number < 0 ? "-Infinity" : "Infinity";
    return style.empty() ? fmt::format("{}", number) : Write(ToDecimal(number), ParseLayout(style));
}

std::string FillPlaceholder(std::string_view inside, std::span<const FormatArgument> arguments) {
    const std::size_t colon = std::min(inside.find(':'), inside.size());
    const auto index = ParseInt(inside.substr(0, colon));
    if (!index || *index < 0 || *index >= std::ssize(arguments)) {
        throw FormatError(fmt::format("\"{{{}}}\" names none of the {} arguments", inside, arguments.size()));
    }
    // `0:n0` splits into index 0 and style `n0`; without a colon, both cuts stop at the end and
    // the style is empty.
    return FormatValue(arguments[*index], inside.substr(std::min(colon + 1, inside.size())));
}

} // namespace

std::string FormatValue(const FormatArgument& value, std::string_view style) {
    return std::visit([style](auto held) { return Styled(held, style); }, value.value);
}

std::string FormatWith(std::string_view pattern, std::span<const FormatArgument> arguments) {
    std::string text;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char next = pattern[at];
        if (next != '{' && next != '}') {
            text += next;
        } else if (at + 1 < pattern.size() && pattern[at + 1] == next) {
            text += pattern[at++];
        } else if (const std::size_t end = pattern.find('}', at); next == '{' && end != std::string_view::npos) {
            // The first closing brace ends the placeholder, and the filled text is not scanned
            // again, so braces in an argument come out as they are.
            text += FillPlaceholder(pattern.substr(at + 1, end - at - 1), arguments);
            at = end;
        } else {
            throw FormatError(fmt::format("Unmatched brace in \"{}\"", pattern));
        }
    }
    return text;
}

} // namespace tendrio
