#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace tendrio::protocol {

/// A client keeps one connection for each, so that rooms never wait behind documents.
enum class Channel { Documents, Rooms };

/// The way to the other side of a connection. Both operations may be called from any thread, do not block, and do
/// nothing once the connection has ended.
class Link {
public:
    virtual ~Link() = default;

    /// Messages arrive in order, or the connection ends.
    virtual void Send(std::string message) = 0;
    virtual void Close() = 0;
    /// Ends the connection because the other side sent something that is no message. A socket tells it so, with the
    /// close code for invalid data and `reason`, a few words.
    virtual void Refuse(std::string reason) {
        static_cast<void>(reason);
        Close();
    }
    /// So many more bytes have come of a message that is still arriving, which `Send` will give once it is whole.
    virtual void Arriving(std::size_t bytes) { static_cast<void>(bytes); }
    /// Where the other side connects from, as an IP address; empty where there is no network between them.
    virtual std::string Address() const { return {}; }
    /// The other side has signed in. A server's socket ends a connection that stays anonymous for long, and keeps this
    /// one from then on.
    virtual void SignedIn() {}
};

/// Something to connect to: a server's core, or the sockets that lead to one.
class Endpoint {
public:
    virtual ~Endpoint() = default;

    /// Returns the link to the server, which takes messages at once. The server's messages go to `client`, which is
    /// closed when the connection ends or cannot be made; its operations must not call back into the returned link.
    virtual std::shared_ptr<Link> Connect(Channel channel, std::shared_ptr<Link> client) = 0;
};

} // namespace tendrio::protocol
