#include "platform/base/Files.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <system_error>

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

    bool ReadAll(std::string& bytes) const {
        std::array<char, 65536> buffer;
        while (const ssize_t count = ::read(_number, buffer.data(), buffer.size())) {
            if (count < 0 && errno != EINTR) return false;
            if (count > 0) bytes.append(buffer.data(), count);
        }
        return true;
    }

    bool WriteAll(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t count = ::write(_number, bytes.data(), bytes.size());
            if (count < 0 && errno != EINTR) return false;
            if (count > 0) bytes.remove_prefix(count);
        }
        return true;
    }

private:
    int _number;
};

/// Private folders are made readable by their owner alone.
void MakeFolders(const std::filesystem::path& folder, FileAccess access) {
    if (access == FileAccess::Everyone) {
        std::filesystem::create_directories(folder);
        return;
    }
    if (std::error_code missing; folder.empty() || std::filesystem::is_directory(folder, missing)) return;
    MakeFolders(folder.parent_path(), access);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw std::system_error(errno, std::generic_category(), "Cannot make " + folder.string());
}

} // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    const Descriptor file(path, O_RDONLY);
    std::string bytes;
    if (!file.IsOpen() || !file.ReadAll(bytes)) return std::nullopt;
    return bytes;
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, FileAccess access) {
    const std::filesystem::path folder = std::filesystem::absolute(path).parent_path();
    const std::filesystem::path draft = path.string() + ".new";
    MakeFolders(folder, access);
    ::unlink(draft.c_str());

    const Descriptor file(draft, O_WRONLY | O_CREAT | O_EXCL, access == FileAccess::OwnerOnly ? 0600 : 0644);
    if (!file.IsOpen() || !file.WriteAll(bytes) || !file.Sync() || ::rename(draft.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(draft.c_str());
        throw std::system_error(error, std::generic_category(), "Cannot write " + path.string());
    }
    Descriptor(folder, O_RDONLY | O_DIRECTORY).Sync();
}

std::filesystem::path ContentPath(std::string_view relative) {
    static const auto root = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "content";
    return root / relative;
}

TemporaryFolder::TemporaryFolder() {
    std::string name = std::filesystem::temp_directory_path() / "tendrio-XXXXXX";
    if (!::mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), "Cannot make " + name);
    _path = name;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

} // namespace tendrio
