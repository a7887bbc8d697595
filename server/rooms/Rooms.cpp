#include "server/rooms/Rooms.h"

#include <algorithm>
#include <span>

#include <fmt/format.h>

#include "protocol/ValueJson.h"

namespace tendrio::server {
namespace {

using namespace std::chrono_literals;
using NodePath = std::span<const std::string>;

constexpr auto IdleLifetime = 30min;
constexpr auto PurgeInterval = 1min;
constexpr int MaxRoomsPerHost = 100;
/// Seats, and live records, in one room: a live record outlasts its player's stay.
constexpr std::size_t MaxRecordsPerBranch = 64;

const Value& NodeAt(const Value& root, NodePath path) {
    return path.empty() ? root : NodeAt(root[path.front()], path.subspan(1));
}

void SetNode(Value& root, NodePath path, Value value) {
    if (path.empty()) {
        root = std::move(value);
        return;
    }
    Value& child = root.Field(path.front());
    SetNode(child, path.subspan(1), std::move(value));
    if (child.IsNull()) root.AsMap()->erase(path.front());
    if (root.Fields().empty()) root = nullptr;
}

void DropEmptyNodes(Value& node) {
    Map* children = node.AsMap();
    if (!children) return;
    for (auto& [key, child] : *children) DropEmptyNodes(child);
    std::erase_if(*children, [](const auto& child) { return child.second.IsNull(); });
    if (children->empty()) node = nullptr;
}

/// The record as a write to `field` of it, or to all of it, leaves it.
Value Written(Value record, NodePath field, const RoomWrite& write, std::int64_t stamp) {
    Value node = write.isUpdate ? NodeAt(record, field) : write.value;
    if (write.isUpdate) {
        for (const auto& [key, child] : write.value.Fields()) node.Field(key) = child;
    }
    node.ResolveServerTimestamps(stamp);
    DropEmptyNodes(node);
    SetNode(record, field, std::move(node));
    return record;
}

std::string WholeNodeEvent(const Value& node) {
    return fmt::format(R"({{"all":{}}})", protocol::ToJson(node));
}

/// What the listeners of `node` are told of a change to `changed`; empty when that is elsewhere.
std::string EventFor(const Value& tree, NodePath node, NodePath changed) {
    const auto [inNode, inChanged] = std::ranges::mismatch(node, changed);
    if (inChanged == changed.end()) return WholeNodeEvent(NodeAt(tree, node));
    if (inNode != node.end()) return {};
    return fmt::format(R"({{"key":{},"value":{}}})", protocol::ToJson(*inChanged),
                       protocol::ToJson(NodeAt(tree, node)[*inChanged]));
}

} // namespace

Value Rooms::Get(const RoomPath& path) {
    const std::lock_guard lock(_mutex);
    PurgeIdle();
    const auto room = _rooms.find(path.code);
    return room == _rooms.end() ? Value() : NodeAt(room->second.tree, path.inside);
}

void Rooms::Write(const std::string& uid, const RoomWrite& write) {
    const Segments record = WritableRecordOf(uid, write.path);
    const std::lock_guard lock(_mutex);
    PurgeIdle();
    static const Room absent;
    const auto found = _rooms.find(write.path.code);
    const Room& current = found == _rooms.end() ? absent : found->second;
    if (write.expected && *write.expected != NodeAt(current.tree, write.path.inside)) {
        throw CloudError(ErrorCode::Aborted, "the node has changed since it was read");
    }

    // Stamps decide who sat down first, so no two in a room are equal and none goes back.
    const std::int64_t stamp = std::max(WallClock::UnixMilliseconds(), current.lastStamp + 1);
    const Value& before = NodeAt(current.tree, record);
    Value after = Written(before, NodePath(write.path.inside).subspan(record.size()), write, stamp);
    const bool roomExists = current.tree.Has("meta");
    CheckRecordChange({uid, write.path, roomExists, before, after, stamp});
    if (before.IsNull() && !after.IsNull()) CheckCapacity(uid, current, record);

    Room& room = _rooms[write.path.code];
    room.lastStamp = stamp;
    if (room.host.empty() && !roomExists) ++_roomsByHost[room.host = uid];
    Replace(room, record, std::move(after));
}

void Rooms::Overwrite(const RoomPath& path, Value value) {
    const std::lock_guard lock(_mutex);
    value.ResolveServerTimestamps(WallClock::UnixMilliseconds());
    DropEmptyNodes(value);
    Replace(_rooms[path.code], path.inside, std::move(value));
}

Rooms::ListenerId Rooms::Listen(const RoomPath& path, Sink sink) {
    const std::lock_guard lock(_mutex);
    Room& room = _rooms[path.code];
    sink(WholeNodeEvent(NodeAt(room.tree, path.inside)));
    room.listeners[++_lastListener] = {path.inside, std::move(sink)};
    return _lastListener;
}

void Rooms::Unlisten(const std::string& code, ListenerId listener) {
    const std::lock_guard lock(_mutex);
    Room& room = _rooms.at(code);
    room.listeners.erase(listener);
    room.lastActive = WallClock::Now();
    if (room.listeners.empty() && room.tree.IsNull() && room.host.empty()) _rooms.erase(code);
}

void Rooms::CheckCapacity(const std::string& uid, const Room& room, const Segments& record) const {
    if (record[0] == "meta") {
        const auto hosted = _roomsByHost.find(uid);
        if (hosted != _roomsByHost.end() && hosted->second >= MaxRoomsPerHost)
            throw CloudError(ErrorCode::ResourceExhausted, "you have opened too many rooms");
    } else if (room.tree[record[0]].Fields().size() >= MaxRecordsPerBranch) {
        throw CloudError(ErrorCode::ResourceExhausted, "the room has seen too many players");
    }
}

void Rooms::Replace(Room& room, const Segments& node, Value value) {
    room.lastActive = WallClock::Now();
    if (NodeAt(room.tree, node) == value) return;
    SetNode(room.tree, node, std::move(value));

    std::map<Segments, std::string> events;
    for (const auto& [id, listener] : room.listeners) {
        const auto [event, isNew] = events.try_emplace(listener.node);
        if (isNew) event->second = EventFor(room.tree, listener.node, node);
        if (!event->second.empty()) listener.sink(event->second);
    }
}

void Rooms::PurgeIdle() {
    const Timestamp now = WallClock::Now();
    if (std::chrono::abs(now - _lastPurge) < PurgeInterval) return;
    _lastPurge = now;
    std::erase_if(_rooms, [now](const auto& entry) {
        return entry.second.listeners.empty() && now - entry.second.lastActive > IdleLifetime;
    });
    _roomsByHost.clear();
    for (const auto& [code, room] : _rooms) ++_roomsByHost[room.host];
}

} // namespace tendrio::server
