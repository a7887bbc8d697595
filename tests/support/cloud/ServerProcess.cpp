#include "tests/support/cloud/ServerProcess.h"

#include <filesystem>

namespace tendrio {

ServerProcess::ServerProcess(std::string database, std::vector<std::string> furtherOptions)
    : _database(std::move(database)), _furtherOptions(std::move(furtherOptions)) {
    Start();
}

std::string ServerProcess::Program() {
    return std::filesystem::read_symlink("/proc/self/exe").replace_filename("tendrio-server");
}

void ServerProcess::Start() {
    std::vector<std::string> command = {Program(), "--database", _database, "--listen", _address.HostAndPort()};
    command.insert(command.end(), _furtherOptions.begin(), _furtherOptions.end());
    const std::string line = _process.emplace(command).AwaitLine("Listening on ");
    _address = protocol::ServerAddress::FromUrl(line.substr(line.rfind(' ') + 1));
}

} // namespace tendrio
