#include "server/net/Listener.h"

#include <atomic>
#include <future>
#include <optional>

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <fmt/format.h>

#include "platform/base/FreedMemory.h"
#include "protocol/Messages.h"
#include "protocol/socket/SocketThread.h"
#include "protocol/socket/WebSocketLink.h"
#include "server/Allowances.h"
#include "server/net/AddressLinks.h"
#include "server/net/AddressMemory.h"

namespace tendrio::server {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using asio::ip::tcp;
using boost::system::error_code;
using protocol::Channel;

constexpr std::chrono::milliseconds AcceptRetryDelay(100);
/// Giving memory back walks the whole heap, so it waits for much to be freed, and comes at most this often.
constexpr std::chrono::seconds GiveBackInterval(2);
constexpr std::size_t GiveBackAfterBytes = 1 << 20;

/// What the connections that ended since memory was last given back held at their most.
using FreedBytes = std::atomic<std::size_t>;

/// What one accepted connection is held to.
struct Welcome {
    protocol::Timeouts timeouts;
    std::chrono::milliseconds signInTimeout;
    AddressLinks::Slot slot;
    std::shared_ptr<protocol::MemoryBudget> budget;
    std::shared_ptr<FreedBytes> freed;
};

/// One accepted connection: TLS when asked for, one HTTP request, and from there a WebSocket or a last answer.
template <class Stream>
class Visitor final : public protocol::WebSocketLink<Stream> {
    using Base = protocol::WebSocketLink<Stream>;

public:
    template <class... StreamArguments>
    explicit Visitor(protocol::Endpoint& endpoint, Welcome welcome, StreamArguments&&... arguments)
        : Base(std::forward<StreamArguments>(arguments)...), _endpoint(endpoint), _welcome(std::move(welcome)) {}

private:
    void Shake() override {
        if constexpr (Base::IsSecure) {
            this->socket.next_layer().async_handshake(asio::ssl::stream_base::server,
                                                      this->Then(&Visitor::ReadRequest));
        } else {
            ReadRequest();
        }
    }

    void ReadRequest() { http::async_read(this->socket.next_layer(), _buffer, _request, this->Then(&Visitor::Route)); }

    void Route() {
        const std::string_view target(_request.target().data(), _request.target().size());
        // Any web page can have a browser connect to loopback, and so to the server inside a player's game. Browsers
        // name the page's origin; the game names none.
        const bool isFromWebPage = _request.count(http::field::origin) > 0;
        for (const Channel channel : {Channel::Documents, Channel::Rooms}) {
            if (target == protocol::TargetOf(channel) && !isFromWebPage) return Upgrade(channel);
        }
        const bool isProbe = _request.method() == http::verb::get && target == protocol::ProbeTarget;
        _response.result(isProbe ? http::status::no_content : http::status::not_found);
        _response.keep_alive(false);
        if (!isProbe) _response.content_length(0);
        http::async_write(this->socket.next_layer(), _response, this->Then(&Visitor::Finish));
    }

    void Finish() { this->Close(); }

    void Upgrade(Channel channel) {
        this->Configure(channel, protocol::MaxRequestBytes(channel), _welcome.timeouts);
        this->HoldReadingWhileCrowded(_welcome.budget);
        this->EndUnlessSignedInWithin(_welcome.signInTimeout);
        this->receiver = _endpoint.Connect(channel, this->shared_from_this());
        this->socket.async_accept(_request, this->Then(&Visitor::Relay));
    }

    void Relay() { this->StartRelaying(); }

    void OnEnded(error_code) override { *_welcome.freed += this->MostHeldBytes(); }

    protocol::Endpoint& _endpoint;
    const Welcome _welcome;
    boost::beast::flat_buffer _buffer;
    http::request<http::empty_body> _request;
    http::response<http::empty_body> _response;
};

std::optional<asio::ssl::context> LoadTls(const ListenerOptions& options) {
    if (!options.address.isSecure) return std::nullopt;
    asio::ssl::context tls(asio::ssl::context::tls_server);
    SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
    error_code error;
    tls.use_certificate_chain_file(options.certificate, error);
    if (error) throw std::runtime_error(fmt::format("{} is no readable PEM certificate", options.certificate.string()));
    tls.use_private_key_file(options.privateKey, asio::ssl::context::pem, error);
    if (error)
        throw std::runtime_error(
            fmt::format("{} is no readable PEM key of that certificate", options.privateKey.string()));
    return tls;
}

} // namespace

class Listener::Acceptor {
public:
    Acceptor(protocol::Endpoint& endpoint, const ListenerOptions& options)
        : address(options.address),
          _endpoint(endpoint),
          _tls(LoadTls(options)),
          _timeouts(options.timeouts),
          _signInTimeout(options.signInTimeout),
          _addressLinks(AddressLinks::Make({options.maxConnectionsPerAddress})),
          _memory(options.maxWaitingBytesPerAddress, options.maxBufferedBytes),
          _threads(options.threads),
          _maxLinksPerThread(options.maxConnections / _threads.size()),
          _acceptor(_threads[0].Context()),
          _retry(_threads[0].Context()),
          _giveBack(_threads[0].Context()) {
        Bind();
        asio::post(_acceptor.get_executor(), [this] {
            Accept();
            GiveBackLater();
        });
    }

    ~Acceptor() {
        std::promise<void> closed;
        asio::post(_acceptor.get_executor(), [&] {
            _acceptor.close();
            _retry.cancel();
            _giveBack.cancel();
            closed.set_value();
        });
        closed.get_future().wait();
        protocol::SocketThread::StopAll(_threads);
    }

    protocol::ServerAddress address;

private:
    void Bind() try {
        const tcp::endpoint local =
            *tcp::resolver(_acceptor.get_executor()).resolve(address.host, std::to_string(address.port)).begin();
        _acceptor = tcp::acceptor(_acceptor.get_executor(), local);
        address.port = _acceptor.local_endpoint().port();
    } catch (const boost::system::system_error& error) {
        throw std::runtime_error(fmt::format("cannot listen on {}: {}", address.HostAndPort(), error.code().message()));
    }

    void Accept() {
        if (!_acceptor.is_open()) return;
        protocol::SocketThread& thread = _threads[_accepted++ % _threads.size()];
        _acceptor.async_accept(thread.Context(), [this, &thread](error_code error, tcp::socket socket) {
            if (!_acceptor.is_open()) return;
            if (error) return AcceptLater();
            if (thread.CountLinks() < _maxLinksPerThread) Admit(thread, std::move(socket));
            Accept();
        });
    }

    /// Out of file descriptors, most likely: trying again at once would only spin.
    void AcceptLater() {
        _retry.expires_after(AcceptRetryDelay);
        _retry.async_wait([this](error_code) { Accept(); });
    }

    /// Unless its address holds its most connections already, which the socket's closing tells it.
    void Admit(protocol::SocketThread& thread, tcp::socket socket) {
        error_code unknown;
        const tcp::endpoint remote = socket.remote_endpoint(unknown);
        if (unknown) return;
        const std::string address = AddressKey(remote.address().to_string());
        std::optional<AddressLinks::Slot> slot = _addressLinks->Admit(address);
        if (!slot) return;
        Welcome welcome{_timeouts, _signInTimeout, std::move(*slot), _memory.BudgetOf(address), _freed};
        if (_tls) {
            thread.Start<Visitor<protocol::TlsStream>>(_endpoint, std::move(welcome), std::move(socket), *_tls);
        } else {
            thread.Start<Visitor<protocol::PlainStream>>(_endpoint, std::move(welcome), std::move(socket));
        }
    }

    /// Large answers leave free pages amid the heap, and so do many small ones.
    void GiveBackLater() {
        _giveBack.expires_after(GiveBackInterval);
        _giveBack.async_wait([this](error_code cancelled) {
            if (cancelled || !_acceptor.is_open()) return;
            if (_freed->load() >= GiveBackAfterBytes) {
                _freed->store(0);
                GiveFreedMemoryBack();
            }
            GiveBackLater();
        });
    }

    protocol::Endpoint& _endpoint;
    std::optional<asio::ssl::context> _tls;
    const protocol::Timeouts _timeouts;
    const std::chrono::milliseconds _signInTimeout;
    const std::shared_ptr<AddressLinks> _addressLinks;
    AddressMemory _memory;
    const std::shared_ptr<FreedBytes> _freed = std::make_shared<FreedBytes>(0);
    /// Before what runs on them: the acceptor and the timers belong to the first thread's context, so they must go
    /// before it does. Their handlers use this object's members, and run only on the threads, which the destructor
    /// stops before any member goes.
    std::vector<protocol::SocketThread> _threads;
    const std::size_t _maxLinksPerThread;
    tcp::acceptor _acceptor;
    asio::steady_timer _retry;
    asio::steady_timer _giveBack;
    std::size_t _accepted = 0;
};

Listener::Listener(protocol::Endpoint& endpoint, const ListenerOptions& options)
    : _acceptor(std::make_unique<Acceptor>(endpoint, options)) {}

Listener::~Listener() = default;

const protocol::ServerAddress& Listener::Address() const {
    return _acceptor->address;
}

} // namespace tendrio::server
