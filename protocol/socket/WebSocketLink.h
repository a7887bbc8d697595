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
#include "protocol/Timeouts.h"

// Boost takes long to compile: only the client's and the server's one socket file include this folder.
namespace tendrio::protocol {

using PlainStream = boost::asio::ip::tcp::socket;
using TlsStream = boost::beast::ssl_stream<PlainStream>;

/// A link over a WebSocket, on either side. A subclass makes the handshakes in `Shake` and calls `StartRelaying`.
/// Everything but `Send` and `Close` runs on the socket's one thread.
///
/// Messages that wait together travel in one frame, a line each. Both sides ping the other at a steady pace, and end a
/// connection whose pings go unanswered, that is silent, that takes too long over one message, or that lets too much
/// output pile up. Bytes that trickle in keep none of these at bay.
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

    void Refuse(std::string reason) final {
        const std::lock_guard lock(_mutex);
        if (std::exchange(_isClosing, true)) return;
        boost::asio::post(socket.get_executor(), [self = this->shared_from_this(), reason = std::move(reason)] {
            self->EndWithReason(reason);
        });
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
    void Configure(Channel channel, std::size_t maxIncomingBytes, const Timeouts& timeouts = {}) {
        _timeouts = timeouts.For(channel);
        // The socket's idle timer starts over only when a read begins, and one read goes on through any number of
        // control frames: beside pings on this side's clock, it would end a client that answers every one of them and
        // has nothing else to say. So this side watches for silence itself.
        socket.set_option(StreamTimeouts{Never(), IsPinging() ? Never() : _timeouts.idle, !IsPinging()});
        socket.control_callback([this](boost::beast::websocket::frame_type kind, boost::beast::string_view) {
            // Where this side sends no pings of its own, the socket's keep-alive watches for silence and its pongs are
            // no concern here.
            if (!IsPinging() || _hasEnded) return;
            _lastArrival = std::chrono::steady_clock::now();
            if (kind == boost::beast::websocket::frame_type::pong) AwaitPong();
        });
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
        if (IsPinging()) {
            _lastArrival = std::chrono::steady_clock::now();
            AwaitArrival();
            AwaitPong();
            PingLater();
        }
        Read();
        WriteNext();
    }

    /// Runs once, after the socket has been closed.
    virtual void OnEnded(ErrorCode) {}

    boost::beast::websocket::stream<Stream, false> socket;
    /// Gets what arrives, and is closed when the connection ends.
    std::shared_ptr<Link> receiver;

private:
    using StreamTimeouts = boost::beast::websocket::stream_base::timeout;
    static auto Never() { return boost::beast::websocket::stream_base::none(); }

    static constexpr std::chrono::seconds HandshakeTimeout{10};
    static constexpr std::chrono::milliseconds FlushTimeout{500};
    static constexpr std::size_t MaxSharedFrameBytes = 8 << 10;
    static constexpr std::size_t MaxQueuedRoomBytes = 1 << 20;
    static constexpr std::size_t MaxQueuedDocumentBytes = 32 << 20;
    static constexpr std::size_t ReadChunkBytes = 64 << 10;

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

    /// A close frame with the reason goes out after what was sent before it, and the other side has a moment to answer.
    void EndWithReason(const std::string& reason) {
        if (_hasEnded || !_isRelaying) return End({});
        EndAfter(FlushTimeout);
        socket.async_close(
            boost::beast::websocket::close_reason(boost::beast::websocket::close_code::bad_payload, reason),
            [self = this->shared_from_this()](ErrorCode error) {
                if (error) self->End(error);
            });
    }

    void EndAfter(std::chrono::milliseconds delay) { EndAfter(_deadline, delay); }

    void EndAfter(boost::asio::steady_timer& timer, std::chrono::milliseconds delay) {
        timer.expires_after(delay);
        timer.async_wait([self = this->shared_from_this()](ErrorCode cancelled) {
            if (!cancelled) self->End(boost::asio::error::timed_out);
        });
    }

    /// The pings go out on a clock of their own, since a client that sends a byte now and then is not thereby alive.
    bool IsPinging() const { return _timeouts.pingInterval != LinkTimeouts::Duration(); }

    /// Another `pingTimeout` from now, the connection ends unless an answer has come in between.
    void AwaitPong() { EndAfter(_pongDeadline, _timeouts.pingTimeout); }

    /// The connection ends once `idle` has passed since some frame, or a part of one, last came in.
    void AwaitArrival() {
        _silenceDeadline.expires_at(_lastArrival + _timeouts.idle);
        _silenceDeadline.async_wait([self = this->shared_from_this()](ErrorCode cancelled) {
            if (cancelled || self->_hasEnded) return;
            if (std::chrono::steady_clock::now() - self->_lastArrival < self->_timeouts.idle)
                return self->AwaitArrival();
            self->End(boost::asio::error::timed_out);
        });
    }

    void PingLater() {
        _pinger.expires_after(_timeouts.pingInterval);
        _pinger.async_wait([self = this->shared_from_this()](ErrorCode cancelled) {
            if (!cancelled && !self->_hasEnded) self->Ping();
        });
    }

    /// A ping goes out whether the last one was answered or not, so that a slow answer need not come before the next.
    void Ping() {
        if (!std::exchange(_isPinging, true)) {
            socket.async_ping({}, [self = this->shared_from_this()](ErrorCode error) {
                self->_isPinging = false;
                if (error) self->End(error);
            });
        }
        PingLater();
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
        for (boost::asio::steady_timer* timer :
             {&_deadline, &_pinger, &_pongDeadline, &_messageDeadline, &_silenceDeadline})
            timer->cancel();
        socket.set_option(StreamTimeouts{Never(), Never(), false});
        OnEnded(reason);
        if (receiver) std::exchange(receiver, nullptr)->Close();
    }

    void Read() { socket.async_read_some(_incoming, ReadChunkBytes, Then(&WebSocketLink::ReadSome)); }

    /// A message has `wholeMessage` from its first bytes to its last.
    void ReadSome(std::size_t) {
        _lastArrival = std::chrono::steady_clock::now();
        if (socket.is_message_done()) {
            _messageDeadline.cancel();
            _isReadingMessage = false;
            return DeliverFrame();
        }
        if (!std::exchange(_isReadingMessage, true) && _timeouts.wholeMessage != LinkTimeouts::Duration())
            EndAfter(_messageDeadline, _timeouts.wholeMessage);
        Read();
    }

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
    boost::asio::steady_timer _pinger{socket.get_executor()};
    boost::asio::steady_timer _pongDeadline{socket.get_executor()};
    boost::asio::steady_timer _messageDeadline{socket.get_executor()};
    boost::asio::steady_timer _silenceDeadline{socket.get_executor()};
    LinkTimeouts _timeouts = Timeouts().documents;
    boost::beast::flat_buffer _incoming;
    std::string _outgoing;
    std::chrono::steady_clock::time_point _lastArrival;
    bool _isRelaying = false;
    bool _hasEnded = false;
    bool _isPinging = false;
    bool _isReadingMessage = false;

    std::mutex _mutex;
    std::deque<std::string> _queue;
    std::size_t _queuedBytes = 0;
    std::size_t _maxQueuedBytes = MaxQueuedDocumentBytes;
    bool _isWriting = true; // Until the handshake is done, so that early messages wait.
    bool _isClosing = false;
};

} // namespace tendrio::protocol
