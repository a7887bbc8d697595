#include "platform/device/DataFolder.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>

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

[[noreturn]] void RefuseLock(const std::filesystem::path& file, int error) {
    throw DataFolderError("Cannot open " + file.string() +
                          ", which keeps a second copy of the game away: " + std::generic_category().message(error));
}

int OpenLock(const std::filesystem::path& file) {
    // Close-on-exec, or a browser that the game opened would keep the lock.
    return ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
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

/// A lock that this user cannot open is another user's, whose game plays on the folder, or this user's own with its
/// rights taken away, which are given back.
int MendAndOpen(const std::filesystem::path& folder, const std::filesystem::path& file, int error) {
    struct stat status{};
    if (::lstat(file.c_str(), &status) != 0) RefuseLock(file, error);
    if (status.st_uid != ::geteuid()) Refuse(folder, EWOULDBLOCK);
    if (!S_ISREG(status.st_mode) || ::chmod(file.c_str(), 0600) != 0) RefuseLock(file, error);
    Log::Warning("[Device] Cannot open {}: {}. It is made readable by its owner again.", file.string(),
                 std::generic_category().message(error));
    return OpenLock(file);
}

bool MayWrite(const std::filesystem::path& path) {
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

/// A folder that may not be written, and was never played in, has no lock to take, and nothing of the play is kept
/// there: the folder itself is locked in its place, which keeps a second such copy away.
int LockInPlaceOf(const std::filesystem::path& folder, const std::filesystem::path& file, int error) {
    struct stat status{};
    if (::lstat(file.c_str(), &status) == 0 || errno != ENOENT || MayWrite(folder)) return -1;
    Log::Info("[Device] Cannot make {}: {}. The folder is locked in its place.", file.string(),
              std::generic_category().message(error));
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

/// Too many open files, an I/O error, a full disk: each may pass within the first seconds of a start.
int OpenLockOf(const std::filesystem::path& folder) {
    constexpr int MostTries = 10;
    constexpr auto Pause = std::chrono::milliseconds(200);
    const std::filesystem::path file = folder / "lock";
    for (int tries = 1;; ++tries) {
        int lock = OpenLock(file);
        if (lock >= 0) return lock;
        const int error = errno;
        if (error == EISDIR) lock = SetAsideAndOpen(file, error);
        if (error == EACCES || error == EPERM || error == EROFS) lock = LockInPlaceOf(folder, file, error);
        if (lock < 0 && (error == EACCES || error == EPERM)) lock = MendAndOpen(folder, file, error);
        if (lock >= 0) return lock;
        if (error == EISDIR || error == EACCES || error == EPERM || error == EROFS || tries == MostTries)
            RefuseLock(file, error);
        std::this_thread::sleep_for(Pause);
    }
}

int Lock(const std::filesystem::path& folder) {
    try {
        // What the game keeps is the player's alone. A folder named by the player is left as it is.
        MakePrivateFolders(folder);
    } catch (const std::system_error& error) {
        Refuse(folder, error.code().value());
    }

    const int lock = OpenLockOf(folder);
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

/// "tendrio/" and "tendrio" are one folder, and are said as one.
std::filesystem::path WithoutTrailingSeparator(std::filesystem::path path) {
    while (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
    return path;
}

} // namespace

DataFolder::DataFolder(const std::filesystem::path& path) : _path(WithoutTrailingSeparator(path)), _lock(Lock(_path)) {
    // A lock that may be written in a folder that may not is enough to play, but nothing of the play is kept.
    if (MayWrite(_path)) return;
    Log::Warning("[Device] Cannot write to {}, so what is gained now is lost once the game stops.", _path.string());
    Notices::Post({NoticeKind::SavesNotKept, _path.string()});
}

DataFolder::~DataFolder() {
    ::close(_lock);
}

std::filesystem::path DataFolder::DefaultPath() {
    if (const auto data = PathFromEnvironment("XDG_DATA_HOME"); data.is_absolute()) return data / "tendrio";
    if (const auto home = PathFromEnvironment("HOME"); home.is_absolute()) return home / ".local/share/tendrio";
    throw DataFolderError("There is no home folder to save in; name one with --data-dir");
}

} // namespace tendrio
