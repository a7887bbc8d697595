#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/Link.h"

namespace tendrio::protocol {

constexpr std::string_view ProbeTarget = "/generate_204";

constexpr std::string_view TargetOf(Channel channel) {
    return channel == Channel::Documents ? "/documents" : "/rooms";
}

/// Where a server listens. Only loopback may go without TLS, since every connection carries the player's secret.
/// The parsers throw `std::invalid_argument` with a line fit for the user.
struct ServerAddress {
    bool isSecure = false;
    std::string host = "127.0.0.1";
    std::uint16_t port = 0;

    /// From "wss://host[:port]", or "ws://host[:port]" for loopback.
    static ServerAddress FromUrl(std::string_view url);
    /// From "host:port" or "[::1]:port".
    static ServerAddress FromHostAndPort(std::string_view text, bool isSecure);

    bool IsLoopback() const;
    std::string HostAndPort() const;
    std::string Url() const;
    std::string ProbeUrl() const;
};

} // namespace tendrio::protocol
