#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace tendrio {

/// A file's bytes as read-only memory. Opening copies nothing: the system reads the file ahead in the background.
class MappedFile {
public:
    /// None when the file cannot be opened.
    static std::shared_ptr<const MappedFile> Open(const std::filesystem::path& path);

    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    /// Empty for what cannot be mapped.
    std::string_view Bytes() const { return {static_cast<const char*>(_start), _size}; }

private:
    explicit MappedFile(int descriptor);

    void* _start = nullptr;
    std::size_t _size = 0;
};

} // namespace tendrio
