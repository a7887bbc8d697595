#include "platform/device/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Notices.h"

namespace tendrio {
namespace {

[[noreturn]] void Refuse(const std::filesystem::path& folder, int error) {
    if (error == EWOULDBLOCK) throw DataFolderError("Another copy of the game is already using " + folder.string());
    throw DataFolderError("Cannot use the data folder " + folder.string() + ": " +
                          std::generic_category().message(error));
}

int OpenLock(const std::filesystem::path& file) {
    // Close-on-exec, or a browser that the game opened would keep the lock.
    return ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
}

bool IsFile(const std::filesystem::path& file) {
    struct stat status{};
    return ::lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

/// Its content means nothing, so a folder in its place, which nothing can lock, is moved out of the way. A file is
/// never moved: whoever holds it would go on beside a second copy.
int SetAsideAndOpen(const std::filesystem::path& file, int error) {
    const auto aside = SetAside(file);
    if (!aside) return -1;
    Log::Warning("[Device] Cannot open {}: {}. It is set aside as {}.", file.string(),
                 std::generic_category().message(error), aside->string());
    Notices::Post({NoticeKind::LockSetAside, file.string(), aside->string()});
    return OpenLock(file);
}

int Lock(const std::filesystem::path& folder) {
    try {
        // What the game keeps is the player's alone. A folder named by the player is left as it is.
        MakePrivateFolders(folder);
    } catch (const std::system_error& error) {
        Refuse(folder, error.code().value());
    }

    const std::filesystem::path file = folder / "lock";
    int lock = OpenLock(file);
    if (const int error = errno; lock < 0) {
        if (error == EISDIR) lock = SetAsideAndOpen(file, error);
        // A lock that this user cannot open is most likely another user's, whose game plays on the folder.
        if (lock < 0 && IsFile(file)) Refuse(folder, EWOULDBLOCK);
        if (lock < 0) Refuse(folder, error);
    }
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
