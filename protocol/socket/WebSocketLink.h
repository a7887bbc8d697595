#pragma once

#include <algorithm>
#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <utility>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "protocol/Link.h"

// Boost takes long to compile: only the client's and the server's one socket file include this folder.
namespace tendrio::protocol {

using PlainStream = boost::asio::ip::tcp::socket;
using TlsStream = boost::beast::ssl_stream<PlainStream>;

/// A link over a WebSocket, on either side. A subclass makes the handshakes in `Shake` and calls `StartRelaying`.
/// Everything but `Send` and `Close` runs on the socket's one thread.
///
/// Messages that wait together travel in one frame, a line each. Both sides ping an idle connection and end one that
/// stays silent or that lets too much output pile up.
template <class Stream>
class WebSocketLink : public Link, public std::enable_shared_from_this<WebSocketLink<Stream>> {
public:
    void Send(std::string message) final {
        const std::lock_guard lock(_mutex);
        if (_isClosing) return;
        _queuedBytes += message.size();
        if (_queuedBytes > _maxQueuedBytes) return StartClosing();
        _queue.push_back(std::move(message));
        if (!std::exchange(_isWriting, true)) Post(&WebSocketLink::WriteNext);
    }

    void Close() final {
        const std::lock_guard lock(_mutex);
        StartClosing();
    }

    void Begin() {
        EndAfter(HandshakeTimeout);
        Shake();
    }

protected:
    using ErrorCode = boost::system::error_code;
    static constexpr bool IsSecure = std::is_same_v<Stream, TlsStream>;

    template <class... StreamArguments>
    explicit WebSocketLink(StreamArguments&&... arguments) : socket(std::forward<StreamArguments>(arguments)...) {}

    PlainStream& Tcp() { return boost::beast::get_lowest_layer(socket); }

    /// A completion handler that keeps this link alive, ends it on an error, and otherwise calls `next`.
    template <class Self, class... Results>
    auto Then(void (Self::*next)(Results...)) {
        return [self = std::static_pointer_cast<Self>(this->shared_from_this()), next](ErrorCode error,
                                                                                       Results... results, auto...) {
            if (error || self->_hasEnded) return self->End(error);
            ((*self).*next)(results...);
        };
    }

    /// Call before the WebSocket handshake.
    void Configure(Channel channel, std::size_t maxIncomingBytes) {
        // A rival must learn of a dead link well before the game's own ten seconds of silence have passed.
        const std::chrono::seconds silence(channel == Channel::Rooms ? 5 : 30);
        socket.set_option(Timeouts{Never(), silence, true});
        socket.read_message_max(maxIncomingBytes);
        socket.auto_fragment(false);
        ErrorCode ignored;
        Tcp().set_option(boost::asio::ip::tcp::no_delay(true), ignored);
        const std::lock_guard lock(_mutex);
        if (channel == Channel::Rooms) _maxQueuedBytes = MaxQueuedRoomBytes;
    }

    virtual void Shake() = 0;

    void StartRelaying() {
        _isRelaying = true;
        _deadline.cancel();
        Read();
        WriteNext();
    }

    /// Runs once, after the socket has been closed.
    virtual void OnEnded(ErrorCode) {}

    boost::beast::websocket::stream<Stream, false> socket;
    /// Gets what arrives, and is closed when the connection ends.
    std::shared_ptr<Link> receiver;

private:
    using Timeouts = boost::beast::websocket::stream_base::timeout;
    static auto Never() { return boost::beast::websocket::stream_base::none(); }

    static constexpr std::chrono::seconds HandshakeTimeout{10};
    static constexpr std::chrono::milliseconds FlushTimeout{500};
    static constexpr std::size_t MaxSharedFrameBytes = 8 << 10;
    static constexpr std::size_t MaxQueuedRoomBytes = 1 << 20;
    static constexpr std::size_t MaxQueuedDocumentBytes = 32 << 20;

    void Post(void (WebSocketLink::*step)()) {
        boost::asio::post(socket.get_executor(), boost::beast::bind_front_handler(step, this->shared_from_this()));
    }

    void StartClosing() {
        if (!std::exchange(_isClosing, true)) Post(&WebSocketLink::EndOnRequest);
    }

    /// What was sent before the close still gets a moment to go out: a player's leaving, or a last answer.
    void EndOnRequest() {
        if (_hasEnded || !_isRelaying || !IsWriting()) return End({});
        EndAfter(FlushTimeout);
    }

    void EndAfter(std::chrono::milliseconds delay) {
        _deadline.expires_after(delay);
        _deadline.async_wait([self = this->shared_from_this()](ErrorCode cancelled) {
            if (!cancelled) self->End(boost::asio::error::timed_out);
        });
    }

    void End(ErrorCode reason) {
        if (std::exchange(_hasEnded, true)) return;
        {
            const std::lock_guard lock(_mutex);
            _isClosing = true;
            _queue.clear();
        }
        ErrorCode ignored;
        Tcp().close(ignored);
        _deadline.cancel();
        socket.set_option(Timeouts{Never(), Never(), false});
        OnEnded(reason);
        if (receiver) std::exchange(receiver, nullptr)->Close();
    }

    void Read() { socket.async_read(_incoming, Then(&WebSocketLink::DeliverFrame)); }

    void DeliverFrame() {
        std::string_view lines(static_cast<const char*>(_incoming.data().data()), _incoming.size());
        while (!lines.empty() && !IsClosing()) {
            const std::string_view line = lines.substr(0, lines.find('\n'));
            receiver->Send(std::string(line));
            lines.remove_prefix(std::min(lines.size(), line.size() + 1));
        }
        _incoming.clear();
        if (_incoming.capacity() > MaxSharedFrameBytes) _incoming.shrink_to_fit();
        Read();
    }

    bool IsClosing() {
        const std::lock_guard lock(_mutex);
        return _isClosing;
    }

    bool IsWriting() {
        const std::lock_guard lock(_mutex);
        return _isWriting;
    }

    void WriteNext() {
        if (TakeFrame()) return socket.async_write(boost::asio::buffer(_outgoing), Then(&WebSocketLink::WriteNext));
        if (IsClosing() && !IsWriting()) End({});
    }

    bool TakeFrame() {
        const std::lock_guard lock(_mutex);
        _outgoing = std::string();
        while (!_queue.empty() &&
               (_outgoing.empty() || _outgoing.size() + _queue.front().size() < MaxSharedFrameBytes)) {
            if (!_outgoing.empty()) _outgoing += '\n';
            _outgoing += _queue.front();
            _queuedBytes -= _queue.front().size();
            _queue.pop_front();
        }
        _isWriting = !_outgoing.empty();
        return _isWriting;
    }

    boost::asio::steady_timer _deadline{socket.get_executor()};
    boost::beast::flat_buffer _incoming;
    std::string _outgoing;
    bool _isRelaying = false;
    bool _hasEnded = false;

    std::mutex _mutex;
    std::deque<std::string> _queue;
    std::size_t _queuedBytes = 0;
    std::size_t _maxQueuedBytes = MaxQueuedDocumentBytes;
    bool _isWriting = true; // Until the handshake is done, so that early messages wait.
    bool _isClosing = false;
};

} // namespace tendrio::protocol
