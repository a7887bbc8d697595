#pragma once

#include <optional>
#include <string>

#include "server/Vocabulary.h"

/// Who may read and write what in a room. A room holds records, and each has one writer:
///
///     matches/{CODE}/meta           written once, by the host
///     matches/{CODE}/seats/{uid}    that player's, while the room exists
///     matches/{CODE}/live/{uid}     the same, while that player holds a seat; and its removal at any time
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
    /// Whether the writer holds a seat in the room, before this write or after it.
    bool isSeated;
    const Value& before;
    const Value& after;
    /// What server timestamps became in this write.
    std::int64_t stamp;
};

void CheckRecordChange(const RecordChange& change);

/// The name that writing `value` to this node shows others, the host's in `meta` or a player's in a seat; none when
/// it writes none. The room holds it to one that the writer may show, as documents do.
std::optional<std::string> NameWrittenTo(const RoomPath& path, const Value& value);
/// `value` with the name that it writes replaced by `shown`, or taken out.
Value ReplaceWrittenName(const RoomPath& path, Value value, const std::optional<std::string>& shown);

} // namespace tendrio::server
