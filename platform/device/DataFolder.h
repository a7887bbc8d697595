#pragma once

#include <filesystem>
#include <stdexcept>

namespace tendrio {

/// Its message is one line that a player can act on.
class DataFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The folder that holds all the game keeps on this machine, locked for as long as this object lives: two copies of the
/// game would overwrite each other's saves. The lock ends with the process, however that ends. Another copy is named
/// only when one holds the lock, or the lock is another user's; any other trouble with it is said as it is. A folder
/// that may not be written and holds no lock yet, where nothing of the play is kept, is locked itself.
class DataFolder {
public:
    /// Makes the folder if it is missing. A lock that cannot be opened for a passing reason is tried again for a
    /// moment. Throws DataFolderError.
    explicit DataFolder(const std::filesystem::path& path);
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    ~DataFolder();

    const std::filesystem::path& Path() const { return _path; }

    /// The game's place in the user's XDG data folder. Throws DataFolderError when the user has none.
    static std::filesystem::path DefaultPath();

private:
    std::filesystem::path _path;
    int _lock;
};

} // namespace tendrio
