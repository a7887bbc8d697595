#include "server/Server.h"

#include "platform/base/Files.h"

namespace tendrio::server {

std::unique_ptr<Server> Server::Embedded(const std::filesystem::path& dataFolder) {
    const CoreOptions core{
        .database = dataFolder / "server.sqlite", .seedFolder = ContentPath("server"), .readerThreads = 1};
    return std::make_unique<Server>(core, ListenerOptions{});
}

} // namespace tendrio::server
