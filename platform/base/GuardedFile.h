#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "platform/base/Files.h"

namespace tendrio {

/// One file and what its owner last learnt of what it holds, so that nothing is ever written over a file whose content
/// nobody has seen: a file left unread may hold what no other copy does. The owner reads through it, says when the
/// bytes were damaged, and writes through it.
class GuardedFile {
public:
    enum class State {
        /// Nothing was there, or nothing has been read yet.
        Missing,
        Read,
        /// It was damaged, and moved out of the way under a free name.
        SetAside,
        /// It is there and was not read: for a reason that may pass, or it was damaged and could not be moved.
        Unread,
    };
    /// Whether bytes read from the file are whole; a check that is left out takes any bytes.
    using WholeCheck = std::function<bool(std::string_view bytes)>;

    explicit GuardedFile(std::filesystem::path file, WholeCheck isWhole = {});

    const std::filesystem::path& Path() const { return _file; }
    State Standing() const { return _state; }
    bool IsUnread() const { return _state == State::Unread; }

    /// Bytes read are taken as read until `SetAsideDamaged`; a failed read leaves the file unread.
    FileRead Read();
    /// For bytes that turned out damaged: moves the file and its companions aside, or leaves it unread in its place.
    std::optional<std::filesystem::path> SetAsideDamaged(std::span<const std::string_view> companions = {});
    /// Whether a write may go over the file now. One left unread is read again, and may be written once it is gone or
    /// reads whole.
    bool MayWrite();
    /// False, writing nothing, while the file may not be written over. Throws std::system_error when the write fails.
    bool Write(std::string_view bytes, FileAccess access = FileAccess::Everyone);

private:
    std::filesystem::path _file;
    WholeCheck _isWhole;
    State _state = State::Missing;
};

} // namespace tendrio
