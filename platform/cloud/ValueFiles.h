#pragma once

#include <filesystem>

#include "platform/cloud/Vocabulary.h"

/// What the clients keep on the device. Trouble with a file is logged, shown to the player once, and never stops the
/// game. A file that could not be read is never written over while it stays unread.
namespace tendrio::cloud {

struct LoadedValue {
    enum class State {
        Missing,
        Whole,
        /// It was set aside under a free name, `NAME.damaged` or `NAME.damaged-2`, ….
        SetAside,
        /// It is there, or may be, but cannot be read; it stays where it is, and must not be written over.
        Unreadable,
    };

    Value value;
    State state = State::Missing;
    /// Unreadable for a reason that may pass, such as too many open files or an I/O error: a later load may read it.
    bool mayPass = false;
};

/// Null when the file is missing. One that is damaged, or that can never be read as it is, is set aside under a free
/// name when it can be moved; one that fails for a reason that may pass stays, and is read again at the next load.
Value LoadValue(const std::filesystem::path& file);
/// As `LoadValue`, but leaves a file that cannot be read in its place, for one that nothing else can stand in for.
/// Only a damaged one is set aside.
LoadedValue LoadIrreplaceableValue(const std::filesystem::path& file);
/// Durably, and readable only by the owner. Over a file that a load left unread, only once it reads again. True when
/// the file now holds the value.
bool StoreValue(const std::filesystem::path& file, const Value& value);
void RemoveFile(const std::filesystem::path& file);

} // namespace tendrio::cloud
