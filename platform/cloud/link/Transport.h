#pragma once

#include <chrono>

#include "platform/async/Task.h"
#include "platform/device/HttpRequest.h"
#include "protocol/Link.h"

namespace tendrio::cloud {

/// How a client reaches its server: over sockets in the game, and straight into a server's core in tests.
class Transport : public protocol::Endpoint {
public:
    virtual Task<HttpResponse> Probe(std::chrono::milliseconds timeout, CancellationToken token) = 0;
};

} // namespace tendrio::cloud
