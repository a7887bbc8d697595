#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tendrio {

/// An http or https address, taken apart for a request.
struct Url {
    bool secure = false;
    std::string authority; ///< The host and port as they were written.
    std::string host;      ///< An IPv6 address is without its brackets.
    int port = 0;
    std::string target; ///< The path and the query.

    /// Refuses other schemes, credentials, white space and control characters.
    static std::optional<Url> Parse(std::string_view text);
};

} // namespace tendrio
