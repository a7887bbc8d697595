#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/Strings.h"
#include "server/rooms/RoomRules.h"

namespace tendrio::server {

/// A change to one node. Null removes, and a node left without children goes too.
struct RoomWrite {
    RoomPath path;
    Value value;
    /// Replaces only the children that the value, a map, names.
    bool isUpdate = false;
    /// What a transaction read; the write is `Aborted` when the node no longer holds it.
    std::optional<Value> expected = std::nullopt;
};

/// All versus rooms, each a tree in memory. Any thread may use it: one lock puts all writes in one order, which is the
/// order in which listeners hear of them. A room that nobody listens to or writes to is purged after a while.
class Rooms {
public:
    /// Takes `{"key": ..., "value": ...}` when one child of its node changed, and `{"all": ...}` for the whole node.
    /// It is called under the lock.
    using Sink = std::function<void(std::string_view eventJson)>;
    using ListenerId = std::uint64_t;

    Value Get(const RoomPath& path);
    void Write(const std::string& uid, const RoomWrite& write);
    /// Sets a node with no regard for the rules.
    void Overwrite(const RoomPath& path, Value value);

    /// The sink gets the whole node at once.
    ListenerId Listen(const RoomPath& path, Sink sink);
    void Unlisten(const std::string& code, ListenerId listener);

private:
    struct Listener {
        Segments node;
        Sink sink;
    };

    struct Room {
        Value tree;
        std::map<ListenerId, Listener> listeners;
        std::string host;
        Timestamp lastActive;
        std::int64_t lastStamp = 0;
    };

    void CheckCapacity(const std::string& uid, const Room& room, const Segments& record) const;
    void Replace(Room& room, const Segments& node, Value value);
    void PurgeIdle();

    std::mutex _mutex;
    StringMap<Room> _rooms;
    StringMap<int> _roomsByHost;
    ListenerId _lastListener = 0;
    Timestamp _lastPurge;
};

} // namespace tendrio::server
