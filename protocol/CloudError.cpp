/*
 * Maps error codes to their wire names and back by position in one table, and joins name and
 * detail in the base exception's text, from which the detail is cut out again.
 */
#include "protocol/CloudError.h"

#include <algorithm>
#include <array>

namespace tendrio::protocol {
namespace {

// In the order of `ErrorCode`, since both lookups convert between position and enum value.
constexpr std::array<std::string_view, 7> CodeNames = {
    "UNAVAILABLE", "UNAUTHENTICATED",  "PERMISSION_DENIED",  "NOT_FOUND",
    "ABORTED",     "INVALID_ARGUMENT", "RESOURCE_EXHAUSTED",
};
constexpr std::string_view Separator = ": ";

} // namespace

std::string_view NameOf(ErrorCode code) {
    return CodeNames.at(static_cast<std::size_t>(code));
}

ErrorCode ErrorCodeNamed(std::string_view name) {
    const auto found = std::ranges::find(CodeNames, name);
    return found == CodeNames.end() ? ErrorCode::Unavailable : static_cast<ErrorCode>(found - CodeNames.begin());
}

CloudError::CloudError(ErrorCode code, std::string_view detail)
    : std::runtime_error(std::string(NameOf(code)).append(Separator).append(detail)), _code(code) {}

CloudError CloudError::Lasting(ErrorCode code, std::string_view detail) {
    CloudError error(code, detail);
    error._isLasting = true;
    return error;
}

std::string_view CloudError::Detail() const {
    // "NOT_FOUND: gone" loses 9 + 2 characters, which leaves "gone". The view lasts no longer than
    // this exception's text.
    return std::string_view(what()).substr(NameOf(_code).size() + Separator.size());
}

} // namespace tendrio::protocol
