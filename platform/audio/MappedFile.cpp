/*
 * Maps a whole file for reading and unmaps it when the last owner lets go. A file that opens but
 * cannot be mapped, an empty one included, still gives an object, with no bytes.
 */
#include "platform/audio/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/base/ScopeExit.h"

namespace tendrio {

std::shared_ptr<const MappedFile> MappedFile::Open(const std::filesystem::path& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    // A mapping outlives its descriptor, so this can close as soon as the constructor returns.
    const ScopeExit closing([descriptor] { close(descriptor); });
    return std::shared_ptr<const MappedFile>(new MappedFile(descriptor));
}

MappedFile::MappedFile(int descriptor) {
    const off_t size = lseek(descriptor, 0, SEEK_END);
    void* start = size > 0 ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0) : MAP_FAILED;
    if (start == MAP_FAILED) return;
    _start = start;
    _size = size;
    madvise(_start, _size, MADV_WILLNEED);
}

MappedFile::~MappedFile() {
    if (_start) munmap(_start, _size);
}

} // namespace tendrio
