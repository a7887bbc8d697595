#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tendrio {

enum class HttpResult {
    InProgress,
    Success,
    ConnectionError, ///< No answer: a bad address, a refused connection or certificate, or the time ran out.
    ProtocolError,   ///< An answer with a status of 400 or more.
};

std::string_view ToString(HttpResult result);

struct HttpResponse {
    HttpResult result = HttpResult::InProgress;
    int status = 0; ///< 0 without an answer.
    std::string body;
    std::string error; ///< What went wrong with the connection.
    /// The server's certificate was not trusted: unlike an outage, this does not pass by itself.
    bool untrusted = false;
};

struct HttpOptions {
    /// For the whole exchange, in real time.
    std::chrono::milliseconds timeout = std::chrono::seconds(5);
    /// A PEM file that is trusted in place of the system's authorities.
    std::filesystem::path trustedCertificate;
};

/// One HTTP GET, plain or over TLS with a verified certificate. It never blocks and never throws: ask IsDone once a
/// frame, which is also what moves it on. Dropping it abandons the request. Redirects are not followed.
class HttpRequest {
public:
    explicit HttpRequest(std::string_view url, const HttpOptions& options = {});
    ~HttpRequest();

    bool IsDone();
    const HttpResponse& Response() const;

private:
    class Exchange;

    std::unique_ptr<Exchange> _exchange;
};

} // namespace tendrio
