#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tendrio {

/// None when the file cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

enum class FileAccess { Everyone, OwnerOnly };

/// Leaves either the old file or the whole new one, whenever the process or the machine stops. Makes missing folders.
/// Throws std::system_error, naming the file.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         FileAccess access = FileAccess::Everyone);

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
