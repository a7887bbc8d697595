#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

#include "protocol/Link.h"
#include "protocol/ServerAddress.h"
#include "protocol/Timeouts.h"

namespace tendrio::server {

struct ListenerOptions {
    /// Port 0 takes any free one.
    protocol::ServerAddress address;
    /// PEM files, for a secure address.
    std::filesystem::path certificate;
    std::filesystem::path privateKey;
    int threads = 1;
    /// Shared evenly among the threads. One more is closed as soon as it is accepted.
    std::size_t maxConnections = 16'000;
    /// Of one client address, as `AddressKey` counts it: 200 players on both channels, with room for the links that a
    /// flaky network left behind. One more is closed as soon as it is accepted.
    std::size_t maxConnectionsPerAddress = 1'000;
    /// What all the connections of one address may hold: output that waits, in the server and in the system's
    /// buffers, and messages still arriving. Its IPv6 networks hold that at their scale. At the bound, the connections
    /// that hold the most of it end.
    std::size_t maxWaitingBytesPerAddress = 128 << 20;
    /// The same for all connections together, whatever the number of addresses: at the bound, the connections that
    /// hold the most of the address or network that holds the most end. 32 KiB for each of the most connections.
    std::size_t maxBufferedBytes = 512 << 20;
    /// A connection that has not signed in by then ends.
    std::chrono::milliseconds signInTimeout{20'000};
    /// How long a client may keep the server waiting.
    protocol::Timeouts timeouts;
};

/// Takes connections on its own threads: it answers the connectivity probe and joins WebSockets to an endpoint.
/// Destroying it ends them all.
class Listener {
public:
    /// Throws `std::runtime_error` when it cannot listen, or cannot use the certificate.
    Listener(protocol::Endpoint& endpoint, const ListenerOptions& options);
    ~Listener();

    /// With the port that it got.
    const protocol::ServerAddress& Address() const;

private:
    class Acceptor;
    std::unique_ptr<Acceptor> _acceptor;
};

} // namespace tendrio::server
