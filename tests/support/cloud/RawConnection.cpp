/*
 * Connects to a protocol endpoint without the client library and turns its callbacks into blocking
 * reads. The server's side puts messages into an Inbox, from whatever thread it runs on, and
 * Receive takes them out in order. Call sends a numbered request and reads until the answer with
 * that number comes. HandOverTo ends this use and passes later messages straight to another link.
 */
#include "tests/support/cloud/RawConnection.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

#include "protocol/Messages.h"
#include "protocol/ValueJson.h"

namespace tendrio {

using protocol::Value;

// An empty optional in the queue stands for the end of the connection, so the end keeps its place
// behind the messages sent before it.
class RawConnection::Inbox final : public protocol::Link {
public:
    explicit Inbox(std::string from) : _from(std::move(from)) {}

    void Send(std::string message) override { Put(std::move(message)); }
    void Close() override { Put(std::nullopt); }
    std::string Address() const override { return _from; }

    std::optional<Value> Take() {
        std::unique_lock lock(_mutex);
        _arrived.wait(lock, [this] { return !_messages.empty(); });
        // The end mark is left in the queue, so a later Take also returns at once instead of
        // waiting for a message that cannot come.
        if (!_messages.front()) return std::nullopt;
        const std::string message = std::move(*_messages.front());
        _messages.pop_front();
        return protocol::FromJson(message);
    }

    // Only messages that arrive from now on go to the receiver. Those already queued stay there
    // for Take.
    void ForwardTo(std::shared_ptr<Link> receiver) {
        const std::lock_guard lock(_mutex);
        _receiver = std::move(receiver);
    }

private:
    void Put(std::optional<std::string> message) {
        const std::lock_guard lock(_mutex);
        if (_receiver) return message ? _receiver->Send(std::move(*message)) : _receiver->Close();
        _messages.push_back(std::move(message));
        _arrived.notify_one();
    }

    const std::string _from;
    std::mutex _mutex;
    std::condition_variable _arrived;
    std::deque<std::optional<std::string>> _messages;
    std::shared_ptr<Link> _receiver;
};

// Connect needs the inbox, which is ready by then because _inbox is declared before _link.
RawConnection::RawConnection(protocol::Endpoint& server, protocol::Channel channel, std::string from)
    : _inbox(std::make_shared<Inbox>(std::move(from))), _link(server.Connect(channel, _inbox)) {}

RawConnection::~RawConnection() {
    // The link is null after HandOverTo or a move, and then its new holder decides when to close
    // it.
    if (_link) _link->Close();
}

Value RawConnection::SignUp() {
    return Call(protocol::op::SignUp, {});
}

// The first call has id 1, the second id 2. While the second waits, a message with id 1 or with
// none is read and dropped, so events that a test wants to see must be taken with Receive before
// the next Call.
Value RawConnection::Call(std::string_view operation, protocol::Map arguments) {
    Send(protocol::EncodeRequest(++_lastId, operation, std::move(arguments)));
    while (const auto message = Receive()) {
        if ((*message)["id"] != _lastId) continue;
        if (const auto failure = protocol::DecodeFailure(*message)) throw *failure;
        return (*message)["result"];
    }
    throw protocol::CloudError(protocol::ErrorCode::Unavailable, "the connection has ended");
}

std::optional<Value> RawConnection::Receive() {
    return _inbox->Take();
}

std::shared_ptr<protocol::Link> RawConnection::HandOverTo(std::shared_ptr<protocol::Link> receiver) {
    _inbox->ForwardTo(std::move(receiver));
    // The move leaves _link null, so Send and Call must not be used afterwards.
    return std::move(_link);
}

} // namespace tendrio
