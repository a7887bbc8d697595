#pragma once

#include <algorithm>
#include <chrono>
#include <deque>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <utility>

#include <boost/asio/buffer.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "platform/base/SocketQueues.h"
#include "protocol/Link.h"
#include "protocol/Timeouts.h"
#include "protocol/socket/MemoryBudget.h"

// Boost takes long to compile: only the client's and the server's one socket file include this folder.
namespace tendrio::protocol {

using PlainStream = boost::asio::ip::tcp::socket;
using TlsStream = boost::beast::ssl_stream<PlainStream>;

/// A link over a WebSocket, on either side. A subclass makes the handshakes in `Shake` and calls `StartRelaying`.
/// Everything but `Send` and `Close` runs on the socket's one thread.
///
/// Messages that wait together travel in one frame, a line each, and a long frame goes in fragments so that pings and
/// their answers can pass between them. Both sides ping the other at a steady pace, and end a connection whose pings
/// go unanswered, that is silent, whose message stops making progress, or that lets too much output pile up. An answer
/// to one of this side's pings, a whole message, or bytes moving at a player's pace either way keep it: a message that
/// arrives, or output that the other side acknowledges. Bytes that trickle, and pongs that answer no ping, do not.
///
/// Output that waits is bounded, and past the bound the connection ends. The server's side bounds it tightly, and from
/// a quarter of that on reads nothing more until it has gone out, so that a client that asks without reading holds
/// little of the server. There what waits counts the system's send buffer too, and draws with the message still
/// arriving on a budget shared with other connections, whose heaviest end when it is full. A connection that ends
/// while the system still holds its output keeps its socket, and its draw, until that has gone, or for at most its
/// ping time-out. A client holds no reading, since two sides that both waited for the other would wait for ever.
template <class Stream>
class WebSocketLink : public Link, public std::enable_shared_from_this<WebSocketLink<Stream>> {
public:
    void Send(std::string message) final {
        const std::lock_guard lock(_mutex);
        if (_isClosing) return;
        if (_queuedBytes + message.size() > _maxQueuedBytes) return StartClosing();
        if (_share && !_share->TryDraw(message.size())) return StartDropping();
        _queuedBytes += message.size();
        _mostQueuedBytes = std::max(_mostQueuedBytes, _queuedBytes);
        _queue.push_back(std::move(message));
        if (!std::exchange(_isWriting, true)) Post(&WebSocketLink::WriteNext);
    }

    /// Closing a link that has ended, and may linger, resets its socket. A close from another thread can come while the
    /// end is still under way, before the socket lingers: the reset then follows the end, and finds it lingering.
    void Close() final {
        const std::lock_guard lock(_mutex);
        if (_isLingering || IsEndingElsewhere()) return Post(&WebSocketLink::Reset);
        StartClosing();
    }

    /// What was sent before goes out first, then the close frame with the reason.
    void Refuse(std::string reason) final {
        const std::lock_guard lock(_mutex);
        if (std::exchange(_isClosing, true)) return;
        _refusal = std::move(reason);
        Post(&WebSocketLink::EndOnRequest);
    }

    void Begin() {
        ErrorCode unknown;
        const auto remote = Tcp().remote_endpoint(unknown);
        if (!unknown) _address = remote.address().to_string();
        EndAfter(HandshakeTimeout);
        Shake();
    }

    std::string Address() const final { return _address; }

    void SignedIn() final { Post(&WebSocketLink::KeepAnonymous); }

    /// For the server's document connections: more than the largest answer that an honest game reads, a document of
    /// 512 KiB even with every character escaped, and far below what would let a few connections that never read fill
    /// the memory.
    static constexpr std::size_t MaxWaitingDocumentBytes = 4 << 20;
    static constexpr std::size_t MaxWaitingRoomBytes = 1 << 20;
    /// A client's requests, such as the saves that waited through an outage, are its own.
    static constexpr std::size_t MaxWaitingClientBytes = 32 << 20;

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
        // With pings of its own, the answers to them tell whether the other side is there. The socket's own idle clock
        // would count only what ends a read, and so not those answers.
        socket.set_option(StreamTimeouts{Never(), IsPinging() ? Never() : _timeouts.idle, !IsPinging()});
        socket.control_callback([this](boost::beast::websocket::frame_type kind, boost::beast::string_view payload) {
            // Pongs to the socket's own keep-alive pings, where this side sends none of its own, are no concern here.
            if (kind == boost::beast::websocket::frame_type::pong && IsPinging() && !_hasEnded &&
                IsAnswerToPing(std::string_view(payload.data(), payload.size())))
                AwaitPong();
        });
        socket.read_message_max(maxIncomingBytes);
        _maxIncomingBytes = maxIncomingBytes;
        socket.auto_fragment(true);
        socket.write_buffer_bytes(FragmentBytes);
        ErrorCode ignored;
        Tcp().set_option(boost::asio::ip::tcp::no_delay(true), ignored);
        const std::lock_guard lock(_mutex);
        if (channel == Channel::Rooms) _maxQueuedBytes = MaxWaitingRoomBytes;
    }

    /// Call with `Configure`, on the server's side. What waits in the system's send buffer counts from then on, and
    /// so does a message still arriving, drawn from `budget` where there is one.
    void HoldReadingWhileCrowded(std::shared_ptr<MemoryBudget> budget = nullptr) {
        _holdsReading = true;
        const std::lock_guard lock(_mutex);
        if (_maxQueuedBytes == MaxWaitingClientBytes) _maxQueuedBytes = MaxWaitingDocumentBytes;
        if (!budget) return;
        _share = std::make_unique<MemoryShare>(std::move(budget),
                                               [executor = socket.get_executor(), link = this->weak_from_this()] {
                                                   boost::asio::post(executor, [link] {
                                                       if (const auto self = link.lock()) self->Drop();
                                                   });
                                               });
    }

    /// Call with `Configure`, on the server's side: the connection ends unless `SignedIn` comes first.
    void EndUnlessSignedInWithin(std::chrono::milliseconds timeout) { EndAfter(_signInDeadline, timeout); }

    /// The most that this connection held at once, of its output and of what it read.
    std::size_t MostHeldBytes() {
        const std::lock_guard lock(_mutex);
        return _mostQueuedBytes + _mostIncomingBytes;
    }

    virtual void Shake() = 0;

    void StartRelaying() {
        _isRelaying = true;
        _deadline.cancel();
        if (IsPinging()) {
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
    static constexpr std::size_t ReadChunkBytes = 64 << 10;
    /// Below so much room for the next read, the buffer of a message that arrives doubles.
    static constexpr std::size_t LeastReadBytes = 4 << 10;
    /// How soon a connection that holds reading, or whose output still waits in the system, looks again.
    static constexpr std::chrono::milliseconds DrainCheckInterval{100};
    /// The closing FIN takes a place in the count of what waits, and holds no memory.
    static constexpr std::size_t OnlyTheClosingByte = 1;
    /// So many of the last pings may be answered: an answer may come after the next ping has gone out.
    static constexpr std::size_t AnswerablePings = 4;
    /// At 64 kbit/s, two seconds.
    static constexpr std::size_t FragmentBytes = 16 << 10;

    void Post(void (WebSocketLink::*step)()) {
        boost::asio::post(socket.get_executor(), boost::beast::bind_front_handler(step, this->shared_from_this()));
    }

    void StartClosing() {
        if (!std::exchange(_isClosing, true)) Post(&WebSocketLink::EndOnRequest);
    }

    /// Under the lock. The receiver's closing, within the end and on its thread, closes this link too, which is no
    /// call to reset it.
    bool IsEndingElsewhere() const { return _endingOn != std::thread::id() && _endingOn != std::this_thread::get_id(); }

    /// Under the lock: what this connection holds is needed for others, or would take its budget beyond its bound.
    void StartDropping() {
        _discardsOnEnd = true;
        _isClosing = true;
        Post(&WebSocketLink::Drop);
    }

    void Drop() {
        if (_isLingering) return Reset();
        {
            const std::lock_guard lock(_mutex);
            _discardsOnEnd = true;
        }
        End(boost::asio::error::no_buffer_space);
    }

    /// What was sent before the close still gets a moment to go out: a player's leaving, or a last answer.
    void EndOnRequest() {
        if (_hasEnded || !_isRelaying) return End({});
        EndAfter(FlushTimeout);
        if (!IsWriting()) EndAfterOutput();
    }

    /// Once the last frame has gone: the close frame, when there is a reason to give, and the other side has the rest
    /// of the moment to answer it.
    void EndAfterOutput() {
        if (_refusal.empty()) return End({});
        if (std::exchange(_isSendingClose, true)) return;
        socket.async_close(
            boost::beast::websocket::close_reason(boost::beast::websocket::close_code::bad_payload, _refusal),
            [self = this->shared_from_this()](ErrorCode error) {
                if (error) self->End(error);
            });
    }

    void EndAfter(std::chrono::milliseconds delay) { EndAfter(_deadline, delay); }

    void EndAfter(boost::asio::steady_timer& timer, std::chrono::milliseconds delay) {
        EndAt(timer, std::chrono::steady_clock::now() + delay);
    }

    void EndAt(boost::asio::steady_timer& timer, std::chrono::steady_clock::time_point deadline) {
        timer.expires_at(deadline);
        timer.async_wait([self = this->shared_from_this()](ErrorCode cancelled) {
            if (!cancelled) self->End(boost::asio::error::timed_out);
        });
    }

    /// A deadline moved on by what so many bytes have earned, but never further than `most` from now.
    std::chrono::steady_clock::time_point Credited(const boost::asio::steady_timer& timer, LinkTimeouts::Duration most,
                                                   std::uint64_t bytes) const {
        const auto earned =
            std::chrono::microseconds(_timeouts.perArrivingKiB) * static_cast<std::int64_t>(bytes) / 1024;
        return std::min(timer.expiry() + earned, std::chrono::steady_clock::now() + most);
    }

    void Credit(boost::asio::steady_timer& timer, LinkTimeouts::Duration most, std::size_t bytes) {
        EndAt(timer, Credited(timer, most, bytes));
    }

    /// The pings go out on a clock of their own, since a client that sends a byte now and then is not thereby alive.
    bool IsPinging() const { return _timeouts.pingInterval != LinkTimeouts::Duration(); }

    /// Another `pingTimeout` from now, the connection ends unless an answer has come in between.
    void AwaitPong() {
        _acknowledged.Mark(Tcp().native_handle());
        AwaitPongUntil(std::chrono::steady_clock::now() + _timeouts.pingTimeout);
    }

    /// A ping may wait behind output that the other side is still taking in. So when the answer is overdue, what it
    /// has acknowledged meanwhile earns time as a message that arrives does; with nothing, the connection ends.
    void AwaitPongUntil(std::chrono::steady_clock::time_point deadline) {
        _pongDeadline.expires_at(deadline);
        _pongDeadline.async_wait([self = this->shared_from_this()](ErrorCode cancelled) {
            if (!cancelled) self->OnPongOverdue();
        });
    }

    void OnPongOverdue() {
        const std::uint64_t taken = _acknowledged.TakenSinceMark(Tcp().native_handle());
        const auto deadline = Credited(_pongDeadline, _timeouts.pingTimeout, taken);
        if (taken == 0 || deadline <= std::chrono::steady_clock::now()) return End(boost::asio::error::timed_out);
        AwaitPongUntil(deadline);
    }

    bool IsAnswerToPing(std::string_view payload) const {
        return std::ranges::find(_pingsSent, payload) != _pingsSent.end();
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
            // Not to be guessed by a client that reads nothing.
            const std::string payload = std::to_string(_pingTokens()) + std::to_string(_pingTokens());
            _pingsSent.push_back(payload);
            if (_pingsSent.size() > AnswerablePings) _pingsSent.pop_front();
            socket.async_ping(boost::beast::websocket::ping_data(payload.data(), payload.size()),
                              [self = this->shared_from_this()](ErrorCode error) {
                                  self->_isPinging = false;
                                  if (error) self->End(error);
                              });
        }
        PingLater();
    }

    void End(ErrorCode reason) {
        if (std::exchange(_hasEnded, true)) return;
        bool discards = reason == boost::asio::error::timed_out;
        {
            const std::lock_guard lock(_mutex);
            _isClosing = true;
            _endingOn = std::this_thread::get_id();
            _queue.clear();
            discards = discards || _discardsOnEnd;
            _bytesBeingWritten = 0;
        }
        // What the system still holds for a client that took too long, or held too much, goes with the connection,
        // rather than linger on in its buffers for minutes. Otherwise it still counts until it has gone.
        const std::size_t system = _share && !discards ? BytesUnacknowledged(Tcp().native_handle()).value_or(0) : 0;
        const bool lingers = system > OnlyTheClosingByte;
        {
            const std::lock_guard lock(_mutex);
            CountWaiting(0, lingers ? system : 0);
        }
        ErrorCode ignored;
        if (lingers) {
            Tcp().cancel(ignored);
            Tcp().shutdown(boost::asio::socket_base::shutdown_send, ignored);
        } else {
            if (discards) Tcp().set_option(boost::asio::socket_base::linger(true, 0), ignored);
            Tcp().close(ignored);
        }
        for (boost::asio::steady_timer* timer :
             {&_deadline, &_pinger, &_pongDeadline, &_messageDeadline, &_signInDeadline, &_drainCheck})
            timer->cancel();
        socket.set_option(StreamTimeouts{Never(), Never(), false});
        OnEnded(reason);
        if (receiver) std::exchange(receiver, nullptr)->Close();
        // Only now: the receiver's closing closes this link too, which is no call to reset it.
        if (lingers) StartLingering();
    }

    void StartLingering() {
        {
            const std::lock_guard lock(_mutex);
            _isLingering = true;
        }
        Linger(std::chrono::steady_clock::now() + _timeouts.pingTimeout);
    }

    /// After the end, while the system still holds output for the socket: it closes once that has gone, and is reset
    /// at `deadline`, or sooner when its budget needs the room.
    void Linger(std::chrono::steady_clock::time_point deadline) {
        if (_share) _share->SetEnded();
        _lingerCheck.expires_after(DrainCheckInterval);
        _lingerCheck.async_wait([self = this->shared_from_this(), deadline](ErrorCode cancelled) {
            if (cancelled || !self->Tcp().is_open()) return;
            self->ForgetBuffers();
            const std::size_t system = BytesUnacknowledged(self->Tcp().native_handle()).value_or(0);
            {
                const std::lock_guard lock(self->_mutex);
                self->CountWaiting(0, system);
            }
            if (system <= OnlyTheClosingByte) return self->CloseLingering(false);
            if (std::chrono::steady_clock::now() >= deadline) return self->Reset();
            self->Linger(deadline);
        });
    }

    /// Once the reads and writes that were under way at the end have been called off.
    void ForgetBuffers() {
        _incoming = boost::beast::flat_buffer();
        _outgoing = std::string();
        const std::lock_guard lock(_mutex);
        _incomingBytes = 0;
    }

    void Reset() { CloseLingering(true); }

    void CloseLingering(bool discards) {
        if (!Tcp().is_open()) return;
        ErrorCode ignored;
        if (discards) Tcp().set_option(boost::asio::socket_base::linger(true, 0), ignored);
        Tcp().close(ignored);
        _lingerCheck.cancel();
        const std::lock_guard lock(_mutex);
        _isLingering = false;
        CountWaiting(0, 0);
    }

    void Read() {
        if (!MakeRoomToRead()) return Drop();
        const std::size_t room = _incoming.capacity() - _incoming.size();
        socket.async_read_some(_incoming, std::min(room, ReadChunkBytes), Then(&WebSocketLink::ReadSome));
    }

    /// The buffer grows only here, and what it grows by is drawn first: a read never takes more than the room it has.
    /// It takes exactly what was drawn, where the buffer's own growth would take twice what it holds.
    bool MakeRoomToRead() {
        const std::size_t capacity = _incoming.capacity(), size = _incoming.size();
        if (capacity - size >= LeastReadBytes) return true;
        const std::size_t wanted =
            std::max(std::min(2 * capacity, _maxIncomingBytes + LeastReadBytes), size + LeastReadBytes);
        {
            const std::lock_guard lock(_mutex);
            if (_share && !_share->TryDraw(wanted - capacity)) return false;
            _incomingBytes = wanted;
        }
        boost::beast::flat_buffer grown;
        grown.reserve(wanted);
        grown.commit(boost::asio::buffer_copy(grown.prepare(size), _incoming.data()));
        _incoming = std::move(grown);
        return true;
    }

    /// A message that is still arriving earns time by its bytes, for itself and for the answers to pings that wait
    /// behind it on the other side. A whole one is no answer to them: a client that reads nothing could send empty
    /// ones for ever.
    void ReadSome(std::size_t bytes) {
        {
            const std::lock_guard lock(_mutex);
            _mostIncomingBytes = std::max(_mostIncomingBytes, _incoming.capacity());
        }
        if (socket.is_message_done()) {
            _messageDeadline.cancel();
            _isReadingMessage = false;
            return DeliverUnlessCrowded();
        }
        if (_timeouts.wholeMessage != LinkTimeouts::Duration()) {
            if (!std::exchange(_isReadingMessage, true)) {
                EndAfter(_messageDeadline, _timeouts.wholeMessage);
            } else {
                Credit(_messageDeadline, _timeouts.wholeMessage, bytes);
            }
        }
        if (IsPinging()) AwaitPongUntil(Credited(_pongDeadline, _timeouts.pingTimeout, bytes));
        if (receiver) receiver->Arriving(bytes);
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
        if (_incoming.capacity() > MaxSharedFrameBytes) {
            _incoming.shrink_to_fit();
            const std::lock_guard lock(_mutex);
            _incomingBytes = _incoming.capacity();
            CountWaiting(_queuedBytes, _systemBytes);
        }
        Read();
    }

    /// With much output waiting, further requests would only add to it: the frame waits, and nothing more is read,
    /// until that has gone out.
    void DeliverUnlessCrowded() {
        _isReadingHeld = _holdsReading && IsCrowded();
        if (!_isReadingHeld) DeliverFrame();
    }

    bool IsCrowded() {
        const std::lock_guard lock(_mutex);
        return _queuedBytes + _systemBytes > _maxQueuedBytes / 4;
    }

    /// Keeps the share in step with what this connection holds, under the lock.
    void CountWaiting(std::size_t queued, std::size_t system) {
        _queuedBytes = queued;
        _systemBytes = system;
        if (_share) _share->Hold(queued + system + _incomingBytes);
    }

    /// On the server's side: what the system's send buffer holds now.
    void LookAtSystemBuffer() {
        if (!_holdsReading) return;
        const std::size_t system = BytesUnacknowledged(Tcp().native_handle()).value_or(0);
        const std::lock_guard lock(_mutex);
        CountWaiting(_queuedBytes, system);
    }

    /// Once nothing more is to be written, the system's buffer drains on its own: a held connection reads again, and
    /// the share counts less, once it has.
    void CheckDrainLater() {
        _drainCheck.expires_after(DrainCheckInterval);
        _drainCheck.async_wait([self = this->shared_from_this()](ErrorCode cancelled) {
            if (cancelled || self->_hasEnded || self->IsWriting()) return;
            self->LookAtSystemBuffer();
            if (self->_isReadingHeld) self->DeliverUnlessCrowded();
            if (self->HasSystemBytes()) self->CheckDrainLater();
        });
    }

    bool HasSystemBytes() {
        const std::lock_guard lock(_mutex);
        return _systemBytes > 0;
    }

    void KeepAnonymous() { _signInDeadline.cancel(); }

    bool IsClosing() {
        const std::lock_guard lock(_mutex);
        return _isClosing;
    }

    bool IsWriting() {
        const std::lock_guard lock(_mutex);
        return _isWriting;
    }

    void WriteNext() {
        if (_hasEnded) return;
        const bool isFrameTaken = TakeFrame();
        if (_isReadingHeld && !IsCrowded()) DeliverUnlessCrowded();
        if (isFrameTaken) return socket.async_write(boost::asio::buffer(_outgoing), Then(&WebSocketLink::WriteNext));
        if (IsClosing()) return EndAfterOutput();
        if (_isRelaying && HasSystemBytes()) CheckDrainLater();
    }

    /// A frame still counts as waiting until it has been written, and then while the system holds it.
    bool TakeFrame() {
        const std::size_t system =
            _holdsReading && _isRelaying ? BytesUnacknowledged(Tcp().native_handle()).value_or(0) : 0;
        const std::lock_guard lock(_mutex);
        CountWaiting(_queuedBytes - std::exchange(_bytesBeingWritten, 0), system);
        _outgoing = std::string();
        while (!_queue.empty() &&
               (_outgoing.empty() || _outgoing.size() + _queue.front().size() < MaxSharedFrameBytes)) {
            if (!_outgoing.empty()) _outgoing += '\n';
            _outgoing += _queue.front();
            _bytesBeingWritten += _queue.front().size();
            _queue.pop_front();
        }
        _isWriting = !_outgoing.empty();
        return _isWriting;
    }

    boost::asio::steady_timer _deadline{socket.get_executor()};
    boost::asio::steady_timer _pinger{socket.get_executor()};
    boost::asio::steady_timer _pongDeadline{socket.get_executor()};
    boost::asio::steady_timer _messageDeadline{socket.get_executor()};
    boost::asio::steady_timer _signInDeadline{socket.get_executor()};
    boost::asio::steady_timer _drainCheck{socket.get_executor()};
    boost::asio::steady_timer _lingerCheck{socket.get_executor()};
    LinkTimeouts _timeouts = Timeouts().documents;
    boost::beast::flat_buffer _incoming;
    std::string _outgoing;
    bool _isRelaying = false;
    bool _hasEnded = false;
    bool _isPinging = false;
    bool _isReadingMessage = false;
    bool _isSendingClose = false;
    bool _holdsReading = false;
    bool _isReadingHeld = false;
    std::string _address;
    std::deque<std::string> _pingsSent;
    std::random_device _pingTokens;
    AcknowledgedBytes _acknowledged;

    std::mutex _mutex;
    std::deque<std::string> _queue;
    std::size_t _queuedBytes = 0;
    std::size_t _bytesBeingWritten = 0;
    /// What the system's send buffer held when last looked at, on the server's side.
    std::size_t _systemBytes = 0;
    /// The buffer of the message that arrives, as drawn.
    std::size_t _incomingBytes = 0;
    std::size_t _maxIncomingBytes = 0;
    std::size_t _mostQueuedBytes = 0;
    std::size_t _mostIncomingBytes = 0;
    /// On the server's side.
    std::unique_ptr<MemoryShare> _share;
    bool _discardsOnEnd = false;
    /// Ended, while the socket still holds output: set on the socket's thread, read by `Close` too, which then resets
    /// it, as when the thread stops.
    bool _isLingering = false;
    /// The socket's thread, once the end has begun there.
    std::thread::id _endingOn;
    std::size_t _maxQueuedBytes = MaxWaitingClientBytes;
    bool _isWriting = true; // Until the handshake is done, so that early messages wait.
    bool _isClosing = false;
    /// Set once, before `_isClosing`, and read on the socket's thread after it.
    std::string _refusal;
};

} // namespace tendrio::protocol
