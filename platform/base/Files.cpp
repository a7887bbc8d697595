/*
 * Reads whole files, replaces them by way of a synced draft, and moves damaged ones out of the way
 * under numbered names. Reads and drafts go through a `Descriptor` that closes itself, and
 * failures travel as errno values until a function turns them into a result or an exception.
 * Setting aside picks a number, moves the file and then its companions, and `FinishSettingAside`
 * relies on that order to complete a move cut short. These moves go through
 * `MoveWithoutReplacing`, which tries the replaceable `moveInOneStep` first.
 */
#include "platform/base/Files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tendrio {
namespace {

class Descriptor {
public:
    Descriptor(const std::filesystem::path& path, int flags, mode_t mode = 0)
        : _number(::open(path.c_str(), flags | O_CLOEXEC, mode)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (_number >= 0) ::close(_number);
    }

    bool IsOpen() const { return _number >= 0; }
    bool Sync() const { return ::fsync(_number) == 0; }

    /// The error number, or 0.
    int ReadAll(std::string& bytes) const {
        std::array<char, 65536> buffer;
        // A count of 0 is the end of the file and ends the loop; a read broken off by a signal
        // (EINTR) adds nothing and is tried again.
        while (const ssize_t count = ::read(_number, buffer.data(), buffer.size())) {
            if (count < 0 && errno != EINTR) return errno;
            if (count > 0) bytes.append(buffer.data(), count);
        }
        return 0;
    }

    bool WriteAll(std::string_view bytes) const {
        while (!bytes.empty()) {
            // One write may take only part: of 10 bytes with 4 taken, the next round offers the
            // remaining 6.
            const ssize_t count = ::write(_number, bytes.data(), bytes.size());
            if (count < 0 && errno != EINTR) return false;
            if (count > 0) bytes.remove_prefix(count);
        }
        return true;
    }

private:
    int _number;
};

void MakeFolders(const std::filesystem::path& folder, FileAccess access) {
    if (access == FileAccess::OwnerOnly) {
        MakePrivateFolders(folder);
    } else {
        std::filesystem::create_directories(folder);
    }
}

bool Exists(const std::filesystem::path& path) {
    struct stat status{};
    // `lstat` does not follow links, so a dangling link still counts as something there, and so
    // does a path whose look-up fails for another reason than ENOENT: a name in doubt is not
    // treated as free.
    return ::lstat(path.c_str(), &status) == 0 || errno != ENOENT;
}

/// The file system keeps no hard links (FAT, some network shares), or refuses them here.
bool IsWithoutLinks(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

void SyncFolderOf(const std::filesystem::path& file) {
    // A bare name such as `a.db` has an empty parent, which cannot be opened, hence the absolute
    // path.
    Descriptor(std::filesystem::absolute(file).parent_path(), O_RDONLY | O_DIRECTORY).Sync();
}

std::filesystem::path DamagedName(const std::filesystem::path& file, int number) {
    return file.string() + ".damaged" + (number > 1 ? "-" + std::to_string(number) : "");
}

// A leftover companion blocks a name too, or the file moved there would be paired with another
// one's `-wal`.
bool IsFree(const std::filesystem::path& target, std::span<const std::string_view> companions) {
    if (Exists(target)) return false;
    for (const std::string_view companion : companions) {
        if (Exists(target.string() + std::string(companion))) return false;
    }
    return true;
}

constexpr int MostDamagedNames = 1000;

/// The highest number whose name holds something, or 0.
int LastDamagedNumber(const std::filesystem::path& file) {
    // Counting down from the top steps over gaps: with 1 and 3 taken it gives 3, where counting up
    // would stop at 1.
    int number = MostDamagedNames;
    while (number > 0 && !Exists(DamagedName(file, number))) --number;
    return number;
}

/// The numbers past the last one taken first, so that the last name that holds a file is always the latest incident's;
/// the gaps below only once those are used up.
std::vector<int> DamagedNumbersInTurn(const std::filesystem::path& file) {
    // With 3 as the last, the turn is 4 to 1000, then 1 and 2; 3 itself is left out, being taken.
    const int last = LastDamagedNumber(file);
    std::vector<int> numbers;
    for (int number = last + 1; number <= MostDamagedNames; ++number) numbers.push_back(number);
    for (int number = 1; number < last; ++number) numbers.push_back(number);
    return numbers;
}

int RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
}

MoveInOneStep moveInOneStep = RenameWithoutReplacing;

} // namespace

bool FileRead::IsMissing() const {
    return !bytes && (error == ENOENT || error == ENOTDIR);
}

bool FileRead::IsUnreadableForGood() const {
    return !bytes && (error == EACCES || error == EPERM || error == EISDIR);
}

bool FileRead::IsPassing() const {
    return !bytes && !IsMissing() && !IsUnreadableForGood();
}

FileRead TryReadFile(const std::filesystem::path& path) {
    const Descriptor file(path, O_RDONLY);
    if (!file.IsOpen()) return {.error = errno};
    std::string bytes;
    // A folder opens for reading and fails only here, with EISDIR; bytes read before an error are
    // dropped.
    if (const int error = file.ReadAll(bytes)) return {.error = error};
    return {.bytes = std::move(bytes)};
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    return TryReadFile(path).bytes;
}

void MakePrivateFolders(const std::filesystem::path& folder) {
    // The recursion climbs until a folder exists or a relative path runs out, then makes the
    // missing ones from the top down.
    if (std::error_code missing; folder.empty() || std::filesystem::is_directory(folder, missing)) return;
    MakePrivateFolders(folder.parent_path());
    if (::mkdir(folder.c_str(), 0700) == 0) return;
    const int error = errno;
    // Another process may have made the folder in the meantime, which is as good; anything else
    // under that name is reported as ENOTDIR.
    if (std::error_code missing; error == EEXIST && std::filesystem::is_directory(folder, missing)) return;
    throw std::system_error(error == EEXIST ? ENOTDIR : error, std::generic_category(),
                            "Cannot make " + folder.string());
}

int MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Only EINVAL and ENOSYS lead on to the slower ways; success (0) and a taken name (EEXIST) are
    // final.
    if (const int error = moveInOneStep(from, to); error != EINVAL && error != ENOSYS) return error;
    struct stat status{};
    if (::lstat(from.c_str(), &status) != 0) return errno;
    if (!S_ISDIR(status.st_mode)) {
        // `link` itself fails with EEXIST on a taken name, and the old name goes only after the
        // new one exists, so a stop in between leaves two names rather than none.
        if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0 ? 0 : errno;
        if (!IsWithoutLinks(errno)) return errno;
    }
    if (Exists(to)) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

MoveInOneStep SetMoveInOneStep(MoveInOneStep move) {
    return std::exchange(moveInOneStep, move ? move : RenameWithoutReplacing);
}

std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file,
                                              std::span<const std::string_view> companions) {
    if (!Exists(file)) return std::nullopt;
    for (const int number : DamagedNumbersInTurn(file)) {
        const std::filesystem::path target = DamagedName(file, number);
        if (!IsFree(target, companions)) continue;
        // The file goes first: once it has its new name, a companion left behind by a kill belongs to it, and
        // `FinishSettingAside` takes it there.
        if (const int error = MoveWithoutReplacing(file, target)) {
            // Another process took the name between the look and the move.
            if (error == EEXIST) continue;
            return std::nullopt;
        }
        std::vector<std::string_view> moved;
        int error = 0;
        for (const std::string_view companion : companions) {
            const std::string from = file.string() + std::string(companion);
            if (!Exists(from)) continue;
            if ((error = MoveWithoutReplacing(from, target.string() + std::string(companion))) != 0) break;
            moved.push_back(companion);
        }
        if (error != 0) {
            // Whatever could not follow stays beside the file it belongs to.
            for (const std::string_view companion : moved)
                MoveWithoutReplacing(target.string() + std::string(companion), file.string() + std::string(companion));
            // The file returns last: if the process stops before this, its companions lie at the
            // old name without it, which is the state that `FinishSettingAside` completes.
            MoveWithoutReplacing(target, file);
            return std::nullopt;
        }
        SyncFolderOf(file);
        return target;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> FinishSettingAside(const std::filesystem::path& file,
                                                        std::span<const std::string_view> companions) {
    const auto isLeft = [&](std::string_view companion) { return Exists(file.string() + std::string(companion)); };
    if (Exists(file) || std::ranges::none_of(companions, isLeft)) return std::nullopt;
    // The incident that was cut short took the last name that holds a file, since `SetAside` fills no gap below it
    // while a name above is free.
    const int number = LastDamagedNumber(file);
    if (number == 0) return std::nullopt;
    const std::filesystem::path target = DamagedName(file, number);
    bool joined = false;
    for (const std::string_view companion : companions) {
        if (isLeft(companion))
            joined |= MoveWithoutReplacing(file.string() + std::string(companion),
                                           target.string() + std::string(companion)) == 0;
    }
    SyncFolderOf(file);
    return joined ? std::optional(target) : std::nullopt;
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, FileAccess access) {
    const std::filesystem::path folder = std::filesystem::absolute(path).parent_path();
    // The draft lies in the same folder, since a rename is one step only within a file system.
    const std::filesystem::path draft = path.string() + ".new";
    MakeFolders(folder, access);
    ::unlink(draft.c_str());

    // `O_EXCL` refuses anything that took the draft's name since the unlink, and a fresh file gets
    // its mode from this call, not from an older draft.
    const Descriptor file(draft, O_WRONLY | O_CREAT | O_EXCL, access == FileAccess::OwnerOnly ? 0600 : 0644);
    // The bytes are synced before the rename; the other way round, a power cut could leave the
    // final name on an incomplete file.
    if (!file.IsOpen() || !file.WriteAll(bytes) || !file.Sync() || ::rename(draft.c_str(), path.c_str()) != 0) {
        // Kept before `unlink` can overwrite it.
        const int error = errno;
        ::unlink(draft.c_str());
        throw std::system_error(error, std::generic_category(), "Cannot write " + path.string());
    }
    Descriptor(folder, O_RDONLY | O_DIRECTORY).Sync();
}

std::filesystem::path ContentPath(std::string_view relative) {
    // Worked out once per process: `/opt/game/bin/run` gives `/opt/game/content`.
    static const auto root = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "content";
    return root / relative;
}

TemporaryFolder::TemporaryFolder() {
    std::string name = std::filesystem::temp_directory_path() / "tendrio-XXXXXX";
    if (!::mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), "Cannot make " + name);
    _path = name;
}

TemporaryFolder::~TemporaryFolder() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

} // namespace tendrio
