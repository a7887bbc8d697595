/*
 * Performs one HTTP GET as a chain of asynchronous steps that advance only while the owner polls.
 * No thread runs the Exchange's io_context: each IsDone call runs the handlers that are ready, on
 * the calling thread. Look-up, connection, TLS handshake if the address is secure, sending and
 * receiving follow one another, and an error in one of them ends the chain. Steps, time limit and
 * constructor all report through the response, and the request is done once its result is no
 * longer InProgress.
 */
#include "platform/device/HttpRequest.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <fmt/core.h>

#include "platform/device/Device.h"
#include "platform/device/Url.h"

namespace tendrio {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using asio::ip::tcp;

/// The steps of a request, each of which starts the next from its completion handler.
class HttpRequest::Exchange {
public:
    explicit Exchange(std::chrono::milliseconds timeout) : _deadline(std::chrono::steady_clock::now() + timeout) {}

    void Start(const Url& url, const HttpOptions& options) {
        _request = fmt::format("GET {} HTTP/1.1\r\nHost: {}\r\nUser-Agent: Tendrio/{}\r\nConnection: close\r\n\r\n",
                               url.target, url.authority, Device::AppVersion());
        // Comes before the look-up, so an unreadable certificate file throws to the HttpRequest
        // constructor while nothing is pending. Whether _tls is set then decides the later steps.
        if (url.secure) PrepareTls(url.host, options.trustedCertificate);
        _lookingUp = true;
        _resolver.async_resolve(url.host, std::to_string(url.port), [this](ErrorCode error, const Addresses& found) {
            _lookingUp = false;
            if (error) return Fail(error.message());
            asio::async_connect(_socket, found, Then(_tls ? &Exchange::ShakeHands : &Exchange::Send));
        });
    }

    // Done is checked again after polling, so an answer that completes in this very poll counts
    // even if the deadline has passed. After a timeout the handlers still pending are not run, as
    // polling stops.
    void Poll() {
        if (!IsDone()) _io.poll();
        if (!IsDone() && std::chrono::steady_clock::now() >= _deadline) Fail("The request timed out");
    }

    // Replaces the whole response, so status, body and the untrusted mark return to their
    // defaults.
    void Fail(std::string error) { _response = {.result = HttpResult::ConnectionError, .error = std::move(error)}; }

    bool IsDone() const { return _response.result != HttpResult::InProgress; }
    bool IsLookingUp() const { return _lookingUp; }
    const HttpResponse& Response() const { return _response; }

private:
    using ErrorCode = boost::system::error_code;
    using Addresses = tcp::resolver::results_type;

    struct Continuation {
        Exchange* exchange;
        void (Exchange::*step)();

        // The extra arguments are accepted and dropped: async_connect also passes an endpoint,
        // async_write and async_read a byte count.
        void operator()(ErrorCode error, const auto&...) const {
            if (error) return exchange->Fail(error.message());
            (exchange->*step)();
        }
    };

    Continuation Then(void (Exchange::*step)()) { return {this, step}; }

    void PrepareTls(const std::string& host, const std::filesystem::path& trustedCertificate) {
        // May be local: the stream's SSL object holds its own reference to the underlying context.
        asio::ssl::context context(asio::ssl::context::tls_client);
        if (trustedCertificate.empty()) {
            context.set_default_verify_paths();
        } else {
            context.load_verify_file(trustedCertificate);
        }
        _tls.emplace(_socket, context);
        _tls->set_verify_mode(asio::ssl::verify_peer);
        _tls->set_verify_callback(asio::ssl::host_name_verification(host));
        SSL_set_tlsext_host_name(_tls->native_handle(), host.c_str());
    }

    void OnStream(const auto& operation) { _tls ? operation(*_tls) : operation(_socket); }

    void ShakeHands() {
        _tls->async_handshake(asio::ssl::stream_base::client, [this](ErrorCode error) {
            if (!error) return Send();
            Fail(error.message());
            // Set after Fail, which would clear it. A handshake that breaks off for another
            // reason, with no certificate error recorded, leaves it false.
            _response.untrusted = SSL_get_verify_result(_tls->native_handle()) != X509_V_OK;
        });
    }

    void Send() {
        OnStream([this](auto& stream) { asio::async_write(stream, asio::buffer(_request), Then(&Exchange::Receive)); });
    }

    void Receive() {
        OnStream([this](auto& stream) { http::async_read(stream, _buffer, _answer, Then(&Exchange::Finish)); });
    }

    // An error status is still an answer, so status and body are kept for it too. A 302 counts as
    // Success, a 404 as ProtocolError.
    void Finish() {
        constexpr int FirstErrorStatus = 400;
        _response.status = static_cast<int>(_answer.result_int());
        _response.body = std::move(_answer.body());
        _response.result = _response.status < FirstErrorStatus ? HttpResult::Success : HttpResult::ProtocolError;
    }

    std::chrono::steady_clock::time_point _deadline;
    // Declared before the resolver, sockets and TLS stream, which refer to it and so must be
    // destroyed first.
    asio::io_context _io;
    tcp::resolver _resolver{_io};
    tcp::socket _socket{_io};
    std::optional<asio::ssl::stream<tcp::socket&>> _tls;
    bool _lookingUp = false;
    // A member because the write only refers to these bytes, which must stay in place until it
    // completes.
    std::string _request;
    boost::beast::flat_buffer _buffer;
    http::response<http::string_body> _answer;
    HttpResponse _response;
};

HttpRequest::HttpRequest(std::string_view url, const HttpOptions& options)
    : _exchange(std::make_unique<Exchange>(options.timeout)) {
    // Whatever keeps a request from starting becomes a finished one with ConnectionError, so
    // callers find failures in one place.
    try {
        const auto address = Url::Parse(url);
        if (!address) throw std::runtime_error("Not an http or https address");
        if (!Device::NetworkReachable()) throw std::runtime_error("The device is offline");
        _exchange->Start(*address, options);
    } catch (const std::runtime_error& error) {
        _exchange->Fail(error.what());
    }
}

HttpRequest::~HttpRequest() {
    // A name look-up cannot be interrupted, and destroying the exchange waits for it.
    if (_exchange->IsLookingUp()) std::thread([abandoned = std::move(_exchange)] {}).detach();
}

bool HttpRequest::IsDone() {
    _exchange->Poll();
    return _exchange->IsDone();
}

const HttpResponse& HttpRequest::Response() const {
    return _exchange->Response();
}

std::string_view ToString(HttpResult result) {
    // Indexed by the enum's value, so the order must match HttpResult: ProtocolError is 3, the
    // last name.
    constexpr std::array Names{"InProgress", "Success", "ConnectionError", "ProtocolError"};
    return Names[static_cast<std::size_t>(result)];
}

} // namespace tendrio
