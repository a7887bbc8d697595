#include "tests/support/cloud/ServerProcess.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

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
    return std::filesystem::read_symlink("/proc/self/exe").replace_filename("tendrio-server");
}

bool ServerProcess::KeepsFreedMemory() {
#ifdef TENDRIO_SANITIZED_ALLOCATOR
    return std::getenv(OtherBuild) == nullptr;
#else
    return false;
#endif
}

std::size_t ServerProcess::ResidentBytes() const {
    std::ifstream status("/proc/" + std::to_string(_process->Id()) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stoull(line.substr(6)) << 10;
    }
    throw std::runtime_error("the server's memory cannot be read");
}

void ServerProcess::Start() {
    std::vector<std::string> command = {Program(), "--database", _database, "--listen", _address.HostAndPort()};
    command.insert(command.end(), _furtherOptions.begin(), _furtherOptions.end());
    const std::string line = _process.emplace(command, _prepare).AwaitLine("Listening on ");
    _address = protocol::ServerAddress::FromUrl(line.substr(line.rfind(' ') + 1));
}

} // namespace tendrio
