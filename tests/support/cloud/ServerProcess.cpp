/*
 * Starts the server program as a child and learns its address from its output. Start builds the
 * command from the stored database, address and options, waits for the line that announces the
 * address, and keeps that address for the next Start.
 */
#include "tests/support/cloud/ServerProcess.h"

#include <cstdlib>
#include <filesystem>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TENDRIO_SANITIZED_ALLOCATOR
#endif
#endif

namespace tendrio {

ServerProcess::ServerProcess(std::string database, std::vector<std::string> furtherOptions,
                             std::function<void()> prepare)
    : _database(std::move(database)), _furtherOptions(std::move(furtherOptions)), _prepare(std::move(prepare)) {
    Start();
}

std::string ServerProcess::Program() {
    if (const char* other = std::getenv(OtherBuild)) return other;
    // The link leads to the running test binary, so /build/tests becomes /build/tendrio-server,
    // whatever the working directory is.
    return std::filesystem::read_symlink("/proc/self/exe").replace_filename("tendrio-server");
}

bool ServerProcess::KeepsFreedMemory() {
#ifdef TENDRIO_SANITIZED_ALLOCATOR
    // The macro describes the build of the tests, which says nothing about a program that the
    // environment names.
    return std::getenv(OtherBuild) == nullptr;
#else
    return false;
#endif
}

std::size_t ServerProcess::ResidentBytes() const {
    return _process->ResidentBytes();
}

void ServerProcess::Start() {
    std::vector<std::string> command = {Program(), "--database", _database, "--listen", _address.HostAndPort()};
    command.insert(command.end(), _furtherOptions.begin(), _furtherOptions.end());
    // Emplacing destroys any earlier child before the new one is started. The address is the text
    // after the line's last space.
    const std::string line = _process.emplace(command, _prepare).AwaitLine("Listening on ");
    _address = protocol::ServerAddress::FromUrl(line.substr(line.rfind(' ') + 1));
}

} // namespace tendrio
