#pragma once

#include <filesystem>

#include "platform/cloud/Vocabulary.h"

/// What the clients keep on the device. Trouble with a file is logged, shown to the player once, and never stops the
/// game.
namespace tendrio::cloud {

struct LoadedValue {
    enum class State {
        Missing,
        Whole,
        /// It was set aside as `NAME.damaged`.
        SetAside,
        /// It is there, or may be, but cannot be read; it stays where it is, and must not be written over.
        Unreadable,
    };

    Value value;
    State state = State::Missing;
};

/// Null when the file is missing. One that is damaged, or that cannot be read, is set aside as `NAME.damaged` when it
/// can be moved.
Value LoadValue(const std::filesystem::path& file);
/// As `LoadValue`, but leaves a file that cannot be read in its place, for one that nothing else can stand in for.
LoadedValue LoadIrreplaceableValue(const std::filesystem::path& file);
/// Durably, and readable only by the owner.
void StoreValue(const std::filesystem::path& file, const Value& value);
void RemoveFile(const std::filesystem::path& file);

} // namespace tendrio::cloud
