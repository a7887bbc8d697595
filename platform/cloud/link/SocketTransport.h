#pragma once

#include <filesystem>
#include <memory>

#include "platform/cloud/link/Transport.h"
#include "protocol/ServerAddress.h"

namespace tendrio::cloud {

/// WebSockets on a thread of their own, which answers the server's pings also while no frames run. With TLS, the
/// certificate must name the host and come from the system's authorities, or from `trustedCertificate` when that is
/// given.
std::shared_ptr<Transport> MakeSocketTransport(protocol::ServerAddress address,
                                               std::filesystem::path trustedCertificate = {});

} // namespace tendrio::cloud
