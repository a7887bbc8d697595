/*
 * Sends real requests to a small OpenSSL server on loopback and checks the result, status, body
 * and error they end with. `Get` runs the server on a thread for one connection while `Fetch`
 * waits for the request; the thread is joined before `Get` returns, so `heard` can then be read
 * without a lock. After `UseTls` the same listener speaks TLS, and a further call replaces the
 * certificate.
 */
#include <array>
#include <csignal>
#include <thread>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include "platform/base/Files.h"
#include "platform/device/Device.h"
#include "platform/device/HttpRequest.h"

namespace tendrio {
namespace {

using testing::HasSubstr;

// Makes the freeing function part of the type. `std::integral_constant` converts to the function
// pointer, so it works as a deleter and holds no state.
template <class T, auto Free>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Free), Free>>;

/// Answers one connection on loopback with a fixed text.
class OneShotServer {
public:
    // The first call only binds and listens. The port is thus known, and clients can connect,
    // before `Serve` calls it again to wait for one.
    OneShotServer() { BIO_do_accept(_listener.get()); }

    /// Serves TLS under a new self-signed certificate, and gives the file by which to trust it.
    std::filesystem::path UseTls(const std::string& hostName) {
        const Owned<EVP_PKEY, &EVP_PKEY_free> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
        const Owned<X509, &X509_free> certificate(X509_new());
        X509_NAME* name = X509_get_subject_name(certificate.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(hostName.c_str()),
                                   -1, -1, 0);
        X509_set_issuer_name(certificate.get(), name);
        // Valid from an hour ago until an hour from now.
        X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
        X509_set_pubkey(certificate.get(), key.get());
        // Ed25519 does its own hashing, so the digest has to be null.
        X509_sign(certificate.get(), key.get(), nullptr);

        _tls.reset(SSL_CTX_new(TLS_server_method()));
        // The context takes its own references, so the local key and certificate may be freed on
        // return.
        SSL_CTX_use_cert_and_key(_tls.get(), certificate.get(), key.get(), nullptr, 1);
        const auto path = _folder.Path() / "server.pem";
        // The temporary BIO is freed at the end of this statement, which flushes and closes the
        // file before its path is given out.
        PEM_write_bio_X509(Owned<BIO, &BIO_free>(BIO_new_file(path.c_str(), "w")).get(), certificate.get());
        return path;
    }

    HttpResponse Get(std::string_view answer, const HttpOptions& options = {.timeout = std::chrono::minutes(1)}) {
        const std::jthread serving([&] { Serve(answer); });
        return Fetch(Address(), options);
    }

    std::string Address() const {
        return fmt::format("{}://localhost:{}/generate_204", _tls ? "https" : "http",
                           BIO_get_accept_port(_listener.get()));
    }

    static HttpResponse Fetch(std::string_view url, const HttpOptions& options = {}) {
        HttpRequest request(url, options);
        while (!request.IsDone()) std::this_thread::yield();
        return request.Response();
    }

    // Starts as zeros, and `Serve` reads at most 1023 bytes, so the text always ends in a zero.
    std::array<char, 1024> heard{};

private:
    void Serve(std::string_view answer) {
        BIO_do_accept(_listener.get());
        // Takes the connection off the listener, which can then accept another for the next `Get`.
        // `stream` owns it from here.
        BIO* socket = BIO_pop(_listener.get());
        const Owned<BIO, &BIO_free_all> stream(_tls ? BIO_push(BIO_new_ssl(_tls.get(), false), socket) : socket);
        // With TLS the handshake happens inside this read. If the client refuses the certificate,
        // the read fails and no answer is sent.
        if (BIO_read(stream.get(), heard.data(), heard.size() - 1) > 0)
            BIO_write(stream.get(), answer.data(), answer.size());
    }

    TemporaryFolder _folder;
    // Port 0 lets the system choose a free one, which `Address` asks for afterwards.
    Owned<BIO, &BIO_free_all> _listener{BIO_new_accept("127.0.0.1:0")};
    Owned<SSL_CTX, &SSL_CTX_free> _tls;
};

constexpr std::string_view NoContent = "HTTP/1.1 204 No Content\r\n\r\n";

TEST(HttpRequest, ReportsTheAnswerOrWhyThereIsNone) {
    OneShotServer server;
    const HttpResponse empty = server.Get(NoContent);
    EXPECT_EQ(empty.result, HttpResult::Success);
    EXPECT_EQ(empty.status, 204);
    EXPECT_THAT(server.heard.data(), testing::StartsWith("GET /generate_204 HTTP/1.1\r\nHost: localhost:"));

    const HttpResponse missing = server.Get("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone");
    EXPECT_EQ(missing.result, HttpResult::ProtocolError);
    EXPECT_EQ(missing.body, "gone");

    EXPECT_EQ(server.Get("nonsense").result, HttpResult::ConnectionError);
    // Nobody serves this connection, and a timeout of zero has to end the request.
    EXPECT_THAT(OneShotServer::Fetch(server.Address(), {.timeout = {}}).error, HasSubstr("timed out"));
    EXPECT_THAT(OneShotServer::Fetch("ftp://localhost").error, HasSubstr("Not an http"));

    Device::SetNetworkReachable(false);
    EXPECT_THAT(OneShotServer::Fetch(server.Address()).error, HasSubstr("offline"));
}

TEST(HttpRequest, TlsNeedsATrustedCertificateForThatHost) {
    // Writing to a connection that the client has closed raises this signal, which would by
    // default end the whole test process.
    std::signal(SIGPIPE, SIG_IGN);
    OneShotServer server;
    HttpOptions trusting{.timeout = std::chrono::minutes(1), .trustedCertificate = server.UseTls("localhost")};
    const HttpResponse trusted = server.Get(NoContent, trusting);
    EXPECT_EQ(trusted.status, 204);
    EXPECT_FALSE(trusted.untrusted);
    const HttpResponse untrusted = server.Get(NoContent);
    EXPECT_THAT(untrusted.error, HasSubstr("certificate verify failed"));
    EXPECT_TRUE(untrusted.untrusted);

    // This certificate is trusted but names another host, so only the check of the name can refuse
    // it.
    trusting.trustedCertificate = server.UseTls("elsewhere.example");
    const HttpResponse otherHost = server.Get(NoContent, trusting);
    EXPECT_THAT(otherHost.error, HasSubstr("certificate verify failed"));
    EXPECT_TRUE(otherHost.untrusted);
}

} // namespace
} // namespace tendrio
