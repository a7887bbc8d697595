#include "platform/device/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tendrio {
namespace {

[[noreturn]] void Refuse(const std::filesystem::path& folder, int error) {
    if (error == EWOULDBLOCK) throw DataFolderError("Another copy of the game is already using " + folder.string());
    throw DataFolderError("Cannot use the data folder " + folder.string() + ": " +
                          std::generic_category().message(error));
}

int Lock(const std::filesystem::path& folder) {
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) Refuse(folder, failure.value());

    // Close-on-exec, or a browser that the game opened would keep the lock.
    const int lock = ::open((folder / "lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0) Refuse(folder, errno);
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(lock);
        Refuse(folder, error);
    }
    return lock;
}

std::filesystem::path PathFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

DataFolder::DataFolder(const std::filesystem::path& path) : _path(path), _lock(Lock(path)) {}

DataFolder::~DataFolder() {
    ::close(_lock);
}

std::filesystem::path DataFolder::DefaultPath() {
    if (const auto data = PathFromEnvironment("XDG_DATA_HOME"); data.is_absolute()) return data / "tendrio";
    if (const auto home = PathFromEnvironment("HOME"); home.is_absolute()) return home / ".local/share/tendrio";
    throw DataFolderError("There is no home folder to save in; name one with --data-dir");
}

} // namespace tendrio
