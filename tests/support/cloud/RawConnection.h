#pragma once

#include <memory>
#include <optional>
#include <string>

#include "protocol/Link.h"
#include "protocol/Value.h"

namespace tendrio {

/// Speaks the protocol to a server directly, and blocks for its answers: for saying what no honest client would, and
/// for making load.
class RawConnection {
public:
    /// `from` is the IP address that the server sees the connection come from; none by default.
    RawConnection(protocol::Endpoint& server, protocol::Channel channel = protocol::Channel::Documents,
                  std::string from = {});
    RawConnection(RawConnection&&) = default;
    ~RawConnection();

    /// Gives the account, with its "uid" and its "secret".
    protocol::Value SignUp();
    /// The result. Throws the server's `CloudError`, or `Unavailable` when the connection ends. Events are skipped.
    protocol::Value Call(std::string_view operation, protocol::Map arguments);

    void Send(std::string message) { _link->Send(std::move(message)); }
    /// The next message; none once the connection has ended.
    std::optional<protocol::Value> Receive();

    /// From here on messages go to `receiver`, and the link is the caller's.
    std::shared_ptr<protocol::Link> HandOverTo(std::shared_ptr<protocol::Link> receiver);

private:
    class Inbox;

    std::shared_ptr<Inbox> _inbox;
    std::shared_ptr<protocol::Link> _link;
    std::int64_t _lastId = 0;
};

} // namespace tendrio
