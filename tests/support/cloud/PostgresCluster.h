#pragma once

#include <optional>
#include <string>

#include "platform/base/Files.h"
#include "tests/support/cloud/ChildProcess.h"

namespace tendrio {

/// A throw-away PostgreSQL on a free port of loopback. Its random password goes into this process's PGPASSWORD. Under
/// root, which PostgreSQL refuses, it runs as "nobody".
class PostgresCluster {
public:
    PostgresCluster();
    ~PostgresCluster();

    std::string Url() const;
    const std::string& Password() const { return _password; }

    /// Without a checkpoint, as in a crash.
    void Stop();
    void Start();

private:
    void EnterFolderAsItsOwner() const;

    TemporaryFolder _folder;
    std::string _password;
    std::string _port;
    std::optional<ChildProcess> _process;
};

} // namespace tendrio
