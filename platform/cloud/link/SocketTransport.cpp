/*
 * Carries a client's channels to its server over WebSockets and probes the server with an HTTP
 * GET. Each Connect starts a Caller on the transport's socket thread, over TLS or plain TCP as the
 * address demands. A Caller looks up, connects, secures and upgrades, each step begun by the
 * completion of the one before, and then relays. The TLS context is built once, with the
 * transport, and is passed by reference to the secure Callers. The probe trusts the same
 * certificate file, but is moved on frame by frame by the coroutine that awaits it, not by the
 * socket thread.
 */
#include "platform/cloud/link/SocketTransport.h"

#include <optional>

#include <boost/asio/connect.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>

#include "platform/async/Waits.h"
#include "platform/base/Log.h"
#include "protocol/socket/SocketThread.h"
#include "protocol/socket/WebSocketLink.h"

namespace tendrio::cloud {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using protocol::Channel;
using protocol::Link;
using protocol::ServerAddress;

// The shift is done in int before it widens: 32 * 1,048,576 = 33,554,432 bytes fits, while 2048 <<
// 20 would overflow.
constexpr std::size_t MaxAnswerBytes = 32 << 20;

/// One outgoing connection: look the host up, connect, TLS when asked for, and the WebSocket's upgrade.
template <class Stream>
class Caller final : public protocol::WebSocketLink<Stream> {
    using Base = protocol::WebSocketLink<Stream>;

public:
    template <class... StreamArguments>
    Caller(ServerAddress address, Channel channel, std::shared_ptr<Link> client, StreamArguments&... arguments)
        : Base(arguments...), _address(std::move(address)), _channel(channel) {
        this->receiver = std::move(client);
    }

private:
    void Shake() override {
        _resolver.async_resolve(_address.host, std::to_string(_address.port), tcp::resolver::numeric_service,
                                this->Then(&Caller::Dial));
    }

    void Dial(tcp::resolver::results_type hosts) {
        asio::async_connect(this->Tcp(), hosts, this->Then(&Caller::Secure));
    }

    // The server name and the verification must be set before the handshake starts, as it uses
    // both. verify_peer alone only checks that a trusted authority signed the certificate; the
    // callback also ties it to this host.
    void Secure() {
        if constexpr (Base::IsSecure) {
            auto& tls = this->socket.next_layer();
            SSL_set_tlsext_host_name(tls.native_handle(), _address.host.c_str());
            tls.set_verify_mode(asio::ssl::verify_peer);
            tls.set_verify_callback(asio::ssl::host_name_verification(_address.host));
            tls.async_handshake(asio::ssl::stream_base::client, this->Then(&Caller::Upgrade));
        } else {
            Upgrade();
        }
    }

    void Upgrade() {
        this->Configure(_channel, MaxAnswerBytes, protocol::Timeouts::ForClient());
        this->socket.async_handshake(_address.HostAndPort(), std::string(protocol::TargetOf(_channel)),
                                     this->Then(&Caller::Relay));
    }

    void Relay() { this->StartRelaying(); }

    void OnEnded(boost::system::error_code reason) override {
        _resolver.cancel();
        // Unlike an outage, this will not pass by itself.
        if (reason.category() == asio::error::get_ssl_category()) {
            Log::Warning("[Cloud] No secure connection to {}: {}", _address.HostAndPort(), reason.message());
        }
    }

    ServerAddress _address;
    Channel _channel;
    // The base class, and with it the socket, is built before this member, so its executor can be
    // taken here.
    tcp::resolver _resolver{this->socket.get_executor()};
};

std::optional<asio::ssl::context> LoadTls(const ServerAddress& address, const std::filesystem::path& trusted) {
    if (!address.isSecure) return std::nullopt;
    asio::ssl::context tls(asio::ssl::context::tls_client);
    SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
    // A given file replaces the system's authorities and does not add to them: just one of the two
    // is loaded.
    if (trusted.empty()) {
        tls.set_default_verify_paths();
    } else if (boost::system::error_code error; tls.load_verify_file(trusted, error), error) {
        // This leaves through the SocketTransport constructor, so a bad file shows when the
        // transport is made, not at the first connection.
        throw std::runtime_error(trusted.string() + " is no readable PEM certificate");
    }
    return tls;
}

// The parameters are taken by value because the coroutine outlives the call: references could
// dangle after the first wait.
Task<HttpResponse> Get(std::string url, HttpOptions options, CancellationToken token) {
    HttpRequest request(url, options);
    do {
        co_await NextFrame(token);
    } while (!request.IsDone());
    co_return request.Response();
}

class SocketTransport final : public Transport {
public:
    // The context is loaded from the members, since the parameters are already moved from. This
    // relies on _tls being declared after _address and _trusted.
    SocketTransport(ServerAddress address, std::filesystem::path trusted)
        : _address(std::move(address)), _trusted(std::move(trusted)), _tls(LoadTls(_address, _trusted)) {}

    std::shared_ptr<Link> Connect(Channel channel, std::shared_ptr<Link> client) override {
        if (_tls)
            return _thread.Start<Caller<protocol::TlsStream>>(_address, channel, std::move(client), _thread.Context(),
                                                              *_tls);
        return _thread.Start<Caller<protocol::PlainStream>>(_address, channel, std::move(client), _thread.Context());
    }

    Task<HttpResponse> Probe(std::chrono::milliseconds timeout, CancellationToken token) override {
        return Get(_address.ProbeUrl(), {timeout, _trusted}, std::move(token));
    }

private:
    ServerAddress _address;
    std::filesystem::path _trusted;
    std::optional<asio::ssl::context> _tls;
    // Declared last, so it is destroyed first, while the TLS context given to its Callers still
    // exists.
    protocol::SocketThread _thread;
};

} // namespace

std::shared_ptr<Transport> MakeSocketTransport(ServerAddress address, std::filesystem::path trustedCertificate) {
    return std::make_shared<SocketTransport>(std::move(address), std::move(trustedCertificate));
}

} // namespace tendrio::cloud
