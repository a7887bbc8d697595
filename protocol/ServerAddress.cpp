/*
 * Parses a server's address and writes it out again as URLs. `FromUrl` takes off the scheme, fills
 * in a default port and hands the rest to `FromHostAndPort`, so both ways in meet the same checks
 * of host, port and TLS. The host is kept without brackets, and `HostAndPort` puts them back.
 */
#include "protocol/ServerAddress.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include <arpa/inet.h>
#include <fmt/format.h>

namespace tendrio::protocol {
namespace {

constexpr std::string_view SecureScheme = "wss://";
constexpr std::string_view PlainScheme = "ws://";

[[noreturn]] void Reject(std::string_view text, std::string_view reason) {
    throw std::invalid_argument(fmt::format("the server address \"{}\" {}", text, reason));
}

bool IsHostCharacter(unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '-' || c == ':';
}

} // namespace

ServerAddress ServerAddress::FromUrl(std::string_view url) {
    const bool isSecure = url.starts_with(SecureScheme);
    if (!isSecure && !url.starts_with(PlainScheme)) Reject(url, "must start with wss:// or ws://");
    std::string authority(url.substr((isSecure ? SecureScheme : PlainScheme).size()));
    // Only one closing slash is dropped; a longer path is left in and fails the host or port check
    // later.
    if (authority.ends_with('/')) authority.pop_back();
    if (authority.ends_with(']') || authority.find(':') == std::string::npos) authority += isSecure ? ":443" : ":80";
    return FromHostAndPort(authority, isSecure);
}

ServerAddress ServerAddress::FromHostAndPort(std::string_view text, bool isSecure) {
    // The last colon, because an IPv6 host has colons of its own: "[::1]:80" splits into "[::1]"
    // and "80".
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) Reject(text, "must be HOST:PORT");
    std::string_view host = text.substr(0, colon);
    if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
    if (host.empty() || !std::ranges::all_of(host, IsHostCharacter)) Reject(text, "has no valid host");

    ServerAddress address{isSecure, std::string(host)};
    const std::string_view port = text.substr(colon + 1);
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), address.port);
    // Parsing into 16 bits makes 65536 an error, as is an empty port. The end check refuses
    // trailing text, as in "80x".
    if (error != std::errc() || end != port.data() + port.size()) Reject(text, "has no valid port");
    if (!isSecure && !address.IsLoopback()) Reject(text, "is not loopback, so it needs TLS");
    return address;
}

bool ServerAddress::IsLoopback() const {
    in_addr numeric{};
    // Only a full dotted IPv4 address is judged by its prefix, so a host name that merely starts
    // with "127." does not count as loopback.
    if (inet_pton(AF_INET, host.c_str(), &numeric) == 1) return host.starts_with("127.");
    return host == "localhost" || host == "::1";
}

std::string ServerAddress::HostAndPort() const {
    const bool needsBrackets = host.find(':') != std::string::npos;
    return needsBrackets ? fmt::format("[{}]:{}", host, port) : fmt::format("{}:{}", host, port);
}

std::string ServerAddress::Url() const {
    return fmt::format("{}{}", isSecure ? SecureScheme : PlainScheme, HostAndPort());
}

std::string ServerAddress::ProbeUrl() const {
    return fmt::format("{}://{}{}", isSecure ? "https" : "http", HostAndPort(), ProbeTarget);
}

} // namespace tendrio::protocol
