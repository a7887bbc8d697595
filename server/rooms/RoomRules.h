#pragma once

#include <string>

#include "server/Vocabulary.h"

/// Who may read and write what in a room. A room holds records, and each has one writer:
///
///     matches/{CODE}/meta           written once, by the host
///     matches/{CODE}/seats/{uid}    that player's, while the room exists
///     matches/{CODE}/live/{uid}     the same
namespace tendrio::server {

/// A node of one room.
struct RoomPath {
    std::string code;
    /// From the room down; empty for the room itself.
    Segments inside;

    /// Any player may read any such node. Everything else, the list of rooms included, is `PermissionDenied`.
    static RoomPath Parse(std::string_view path);
};

/// The record that holds this node. Throws `PermissionDenied` unless it is one that `uid` may ever write.
Segments WritableRecordOf(const std::string& uid, const RoomPath& path);

struct RecordChange {
    const std::string& uid;
    const RoomPath& path;
    bool roomExists;
    const Value& before;
    const Value& after;
    /// What server timestamps became in this write.
    std::int64_t stamp;
};

void CheckRecordChange(const RecordChange& change);

} // namespace tendrio::server
