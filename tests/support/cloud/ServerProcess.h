#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "protocol/ServerAddress.h"
#include "tests/support/cloud/ChildProcess.h"

namespace tendrio {

/// The built `tendrio-server`, running on a free port of loopback. Its users depend on that target.
class ServerProcess {
public:
    /// `prepare` runs in the child before the program starts, as for `ChildProcess`.
    explicit ServerProcess(
        std::string database, std::vector<std::string> furtherOptions = {}, std::function<void()> prepare = [] {});

    /// Names another build of the program to run in place of the one built beside the tests, such as the release
    /// build, whose memory is the players'.
    static constexpr char OtherBuild[] = "TENDRIO_SERVER";
    /// The one built beside the tests, or the one that `OtherBuild` names.
    static std::string Program();
    /// Whether the program's allocator holds freed memory back, as the sanitizers' do.
    static bool KeepsFreedMemory();

    const protocol::ServerAddress& Address() const { return _address; }
    std::string Url() const { return _address.Url(); }

    /// Gives the exit status.
    int Stop(int signal) { return _process->Stop(signal); }
    /// Starts it again on the same port and database.
    void Start();
    const std::string& Output() const { return _process->Output(); }
    /// The memory that it holds now, as the system counts it.
    std::size_t ResidentBytes() const;

private:
    std::string _database;
    std::vector<std::string> _furtherOptions;
    std::function<void()> _prepare;
    protocol::ServerAddress _address;
    std::optional<ChildProcess> _process;
};

} // namespace tendrio
