#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

/// The formatter for texts that a player sees, whose patterns come from string tables.
///
/// A placeholder is `{index}` or `{index:style}`; `{{` and `}}` are braces. Styles: `n0` (grouped by commas), `F1`
/// (fixed), `D2` (padded), `X8` (hexadecimal), and pictures such as `0.0`, `00.00`, `0.#` and `#,0`. Ties round away
/// from zero.
namespace tendrio {

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Borrows its text, so it lives only as long as the call that it is passed to.
struct FormatArgument {
    struct Integer {
        std::int64_t value;
        int bits;
    };

    template <std::integral T>
    FormatArgument(T number) : value(Integer{static_cast<std::int64_t>(number), sizeof(T) * 8}) {}
    FormatArgument(float number) : value(number) {}
    FormatArgument(double number) : value(number) {}
    FormatArgument(bool flag) : value(flag ? "True" : "False") {}
    FormatArgument(const char* text) : value(std::string_view(text)) {}
    FormatArgument(std::string_view text) : value(text) {}
    FormatArgument(const std::string& text) : value(std::string_view(text)) {}

    std::variant<Integer, float, double, std::string_view> value;
};

/// Throws FormatError for a malformed pattern or an index without an argument.
std::string FormatWith(std::string_view pattern, std::span<const FormatArgument> arguments);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... arguments) {
    const std::array<FormatArgument, sizeof...(Args)> list{FormatArgument(arguments)...};
    return FormatWith(pattern, list);
}

/// One value in one style: `FormatValue(1250, "n0")` is "1,250".
std::string FormatValue(const FormatArgument& value, std::string_view style = {});

} // namespace tendrio
