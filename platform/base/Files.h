#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tendrio {

/// What reading a whole file gave: its bytes, or the error number of the call that failed.
struct FileRead {
    std::optional<std::string> bytes;
    int error = 0;

    /// Nothing is at the path.
    bool IsMissing() const;
    /// Something is there that no later try will read: no permission, or a folder in its place. A parse failure is the
    /// caller's to add.
    bool IsUnreadableForGood() const;
    /// The read may well succeed at the next try (too many open files, an I/O error, no memory, …).
    bool IsPassing() const;
};

/// Never throws.
FileRead TryReadFile(const std::filesystem::path& path);
/// None when the file cannot be read, for whatever reason.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

enum class FileAccess { Everyone, OwnerOnly };

/// Leaves either the old file or the whole new one, whenever the process or the machine stops. Makes missing folders.
/// Throws std::system_error, naming the file.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         FileAccess access = FileAccess::Everyone);

/// Makes the missing folders of the path readable by their owner alone; those that exist are left as they are.
/// Throws std::system_error, naming the folder.
void MakePrivateFolders(const std::filesystem::path& folder);

/// The companions that SQLite keeps beside a database, which belong to it alone.
inline constexpr std::string_view DatabaseCompanions[] = {"-wal", "-shm"};

/// Gives what is at `from` the name `to`, unless something already has that name. Where the file system cannot refuse
/// in one step, a file is linked to its new name and unlinked from the old; where it keeps no links either, and for a
/// folder, which cannot be linked, the move is made once the name is seen free. The error number (EEXIST when the name
/// is taken), or 0.
int MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

/// The file system's own move that refuses a taken name: the error number, or 0. EINVAL or ENOSYS says that the file
/// system has none, as on FAT or some network shares. Tests put such a one in, and take the old one back.
using MoveInOneStep = int (*)(const std::filesystem::path& from, const std::filesystem::path& to);
/// Gives the one it replaces; null puts the file system's own back.
MoveInOneStep SetMoveInOneStep(MoveInOneStep move);

/// Moves a file, or whatever is at its path, to the first free name past the last one taken of `NAME.damaged`,
/// `NAME.damaged-2`, … (a gap below only once none is left above), and
/// the companions that exist (`NAME-wal`, …) to the same name with their suffix, so that none is ever paired with
/// another incident's file. Nothing is ever replaced. The file moves first, and when a companion cannot follow, all
/// is put back. The chosen path, or none when nothing could be moved.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file,
                                              std::span<const std::string_view> companions = {});

/// When the process stopped between the moves of `SetAside`, the companions left at the file's name, without it, join
/// the file that was set aside last, so that none is ever taken for a new file's own. The name they joined, or none
/// when nothing was left to finish.
std::optional<std::filesystem::path> FinishSettingAside(const std::filesystem::path& file,
                                                        std::span<const std::string_view> companions);

/// A file of the built content, which lies beside the folder of the running program.
std::filesystem::path ContentPath(std::string_view relative = {});

/// A new, empty folder that is removed with all it holds.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace tendrio
