/*
 * Sets up a PostgreSQL database in a temporary folder and runs it as a child process. The
 * constructor writes a fresh password to a file, has initdb create the data with it, picks a port
 * and starts the server. Stop and Start can then alternate on the same data and port. Both initdb
 * and postgres go through EnterFolderAsItsOwner first, so the relative names in their commands
 * mean entries of that folder.
 */
#include "tests/support/cloud/PostgresCluster.h"

#include <netinet/in.h>
#include <pwd.h>
#include <unistd.h>

#include "platform/base/ScopeExit.h"
#include "server/Secrets.h"

namespace tendrio {
namespace {

std::string Tool(std::string_view name) {
    ChildProcess configuration(std::vector<std::string>{"pg_config", "--bindir"});
    return std::filesystem::path(configuration.AwaitLine("/")) / name;
}

// The address leaves its port at zero, so bind lets the system choose one, and getsockname reads
// the choice back. The probe closes on return, which frees the port for postgres.
int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    const ScopeExit release([probe] { close(probe); });
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(probe, generic, size) != 0 || getsockname(probe, generic, &size) != 0)
        throw std::runtime_error("No port is free");
    return ntohs(address.sin_port);
}

} // namespace

PostgresCluster::PostgresCluster() : _password(server::NewSecret()) {
    WriteFileAtomically(_folder.Path() / "password", _password);
    ChildProcess creation({Tool("initdb"), "--pgdata=data", "--username=tendrio", "--pwfile=password",
                           "--auth=scram-sha-256", "--encoding=UTF8", "--no-locale", "--no-sync"},
                          [this] { EnterFolderAsItsOwner(); });
    if (creation.Wait() != 0) throw std::runtime_error("initdb failed:\n" + creation.Output());
    // Url() carries no password, so libpq clients in this process and its children find it here.
    setenv("PGPASSWORD", _password.c_str(), true);
    _port = std::to_string(FreePort());
    Start();
}

PostgresCluster::~PostgresCluster() {
    // After a Stop by the test, _process is empty and there is nothing to end.
    if (_process) Stop();
    unsetenv("PGPASSWORD");
}

std::string PostgresCluster::Url() const {
    return "postgresql://tendrio@127.0.0.1:" + _port + "/postgres";
}

void PostgresCluster::Stop() {
    _process->Stop(SIGQUIT);
    _process.reset();
}

void PostgresCluster::Start() {
    const std::vector<std::string> command = {Tool("postgres"), "-D", "data", "-h", "127.0.0.1", "-p", _port, "-k", ""};
    _process.emplace(command, [this] { EnterFolderAsItsOwner(); }).AwaitLine("ready to accept connections");
}

void PostgresCluster::EnterFolderAsItsOwner() const {
    std::filesystem::current_path(_folder.Path());
    if (getuid() != 0) return;
    const passwd* nobody = getpwnam("nobody");
    // The order matters: giving the folder away takes root, and once setuid has dropped root,
    // setgid would be refused.
    if (!nobody || chown(".", nobody->pw_uid, nobody->pw_gid) != 0 || setgid(nobody->pw_gid) != 0 ||
        setuid(nobody->pw_uid) != 0) {
        throw std::runtime_error("Cannot become \"nobody\"");
    }
}

} // namespace tendrio
