/*
 * Remembers how the last look at one file ended and refuses writes while it stands unread;
 * reading, setting aside and writing each set that state, which `MayWrite` consults before `Write`
 * replaces anything.
 */
#include "platform/base/GuardedFile.h"

#include <utility>

namespace tendrio {

GuardedFile::GuardedFile(std::filesystem::path file, WholeCheck isWhole)
    : _file(std::move(file)), _isWhole(std::move(isWhole)) {}

FileRead GuardedFile::Read() {
    FileRead read = TryReadFile(_file);
    _state = read.bytes ? State::Read : read.IsMissing() ? State::Missing : State::Unread;
    return read;
}

std::optional<std::filesystem::path> GuardedFile::SetAsideDamaged(std::span<const std::string_view> companions) {
    auto aside = SetAside(_file, companions);
    _state = aside ? State::SetAside : State::Unread;
    return aside;
}

bool GuardedFile::MayWrite() {
    if (!IsUnread()) return true;
    // The look is repeated here, so a fault that has passed no longer blocks the write.
    const FileRead read = TryReadFile(_file);
    if (read.IsMissing()) {
        _state = State::Missing;
    } else if (read.bytes && (!_isWhole || _isWhole(*read.bytes))) {
        _state = State::Read;
    }
    return !IsUnread();
}

bool GuardedFile::Write(std::string_view bytes, FileAccess access) {
    if (!MayWrite()) return false;
    WriteFileAtomically(_file, bytes, access);
    // Reached only when the write did not throw; a failure leaves the state as it was.
    _state = State::Read;
    return true;
}

} // namespace tendrio
