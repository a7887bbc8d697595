/*
 * Takes an http or https address apart for a request, and gives nothing back if any check fails.
 * Parsing narrows views of the caller's text from the outside in: scheme, fragment, authority,
 * port, then brackets.
 */
#include "platform/device/Url.h"

#include <algorithm>

#include "platform/base/Strings.h"

namespace tendrio {
namespace {

constexpr int HttpPort = 80;
constexpr int HttpsPort = 443;
constexpr int HighestPort = 65535;

// Taking the character as unsigned lets bytes above 0x7F pass; as negative values they would fail
// the comparison.
bool IsPrintable(unsigned char character) {
    return character > ' ' && character != 0x7F;
}

} // namespace

std::optional<Url> Url::Parse(std::string_view text) {
    constexpr std::string_view SchemeEnd = "://";
    const auto schemeLength = text.find(SchemeEnd);
    if (schemeLength == std::string_view::npos || !std::ranges::all_of(text, IsPrintable)) return std::nullopt;
    const std::string scheme = ToLower(text.substr(0, schemeLength));
    if (scheme != "http" && scheme != "https") return std::nullopt;

    // The scheme has been checked by now, so a '#' can only come after "://" and the second cut
    // cannot start past the end.
    text = text.substr(0, text.find('#')).substr(schemeLength + SchemeEnd.size());
    const std::string_view authority = text.substr(0, text.find_first_of("/?"));
    const std::string_view target = text.substr(authority.size());

    std::string_view host = authority;
    int port = scheme == "https" ? HttpsPort : HttpPort;
    // In "[::1]" the last colon belongs to the address, so the default port stays; "[::1]:8080" is
    // split at its last colon.
    if (const auto colon = host.rfind(':'); colon != std::string_view::npos && !host.ends_with(']')) {
        // A port that does not parse becomes 0, which the range check below refuses.
        port = ParseInt(host.substr(colon + 1)).value_or(0);
        host = host.substr(0, colon);
    }
    if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
    if (host.empty() || Contains(authority, "@") || port < 1 || port > HighestPort) return std::nullopt;

    return Url{scheme == "https", std::string(authority), std::string(host), port,
               (target.starts_with('/') ? "" : "/") + std::string(target)};
}

} // namespace tendrio
