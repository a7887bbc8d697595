#include "server/rooms/Rooms.h"

#include <algorithm>
#include <span>

#include <fmt/format.h>

#include "protocol/ValueJson.h"

namespace tendrio::server {
namespace {

using namespace std::chrono_literals;
using NodePath = std::span<const std::string>;

/// Rooms purged at most at each hold of the lock; each room is opened at one, so purging outpaces opening.
constexpr int PurgedPerHold = 8;
/// A room's players. The game counts seats, so a stranger's would turn the real joiner away.
constexpr std::size_t MaxSeats = 2;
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

void Release(StringMap<int>& held, const std::string& key) {
    const auto count = held.find(key);
    if (--count->second == 0) held.erase(count);
}

/// Spends one of each allowance, or, when either has none left, nothing of either. The caller holds the rooms' lock,
/// which is the only one that spends from them.
bool TakeBoth(Allowances& first, const std::string& firstKey, Allowances& second, const std::string& secondKey) {
    if (!first.CanTake(firstKey) || !second.CanTake(secondKey)) return false;
    first.Take(firstKey);
    second.Take(secondKey);
    return true;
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

Rooms::Rooms(const RoomLimits& limits)
    : _limits(limits),
      _openedByAccount(limits.openedPerAccount),
      _openedByAddress(limits.openedPerAddress, Keys::Addresses),
      _lookupsByAccount(limits.lookupsPerAccount),
      _lookupsByAddress(limits.lookupsPerAddress, Keys::Addresses) {}

Value Rooms::Get(const Caller& caller, const RoomPath& path) {
    const std::lock_guard lock(_mutex);
    PurgeSome();
    const Room* room = Enter(caller, path.code);
    return room ? NodeAt(room->tree, path.inside) : Value();
}

void Rooms::Write(const Caller& caller, const RoomWrite& write) {
    const Segments record = WritableRecordOf(caller.uid, write.path);
    const std::lock_guard lock(_mutex);
    PurgeSome();
    static const Room absent;
    auto [found, isLookup] = Find(caller, write.path.code);
    const Room& current = found ? *found : absent;
    const bool isOpening = current.host.uid.empty() && !current.tree.Has("meta");
    // A host's transaction reads a code and then opens its room there, which looks into no further code.
    if (isOpening && record[0] == "meta" && caller.lastLook && *caller.lastLook == write.path.code) {
        isLookup = false;
        caller.lastLook->clear();
    }
    if (isLookup) CheckLookup(caller);
    // Stamps decide who sat down first, so no two in a room are equal and none goes back.
    const std::int64_t stamp = std::max(WallClock::UnixMilliseconds(), current.lastStamp + 1);
    Value after;
    try {
        // A write that is refused has still looked into the code: what it is told shows whether a room is there.
        if (write.expected && *write.expected != NodeAt(current.tree, write.path.inside)) {
            throw CloudError(ErrorCode::Aborted, "the node has changed since it was read");
        }
        const Value& before = NodeAt(current.tree, record);
        after = Written(before, NodePath(write.path.inside).subspan(record.size()), write, stamp);
        CheckRecordChange({caller.uid, write.path, current.tree.Has("meta"), before, after, stamp});
        if (before.IsNull() && !after.IsNull()) CheckCapacity(current, record);
        if (isOpening) CheckOpening(caller);
    } catch (const CloudError&) {
        if (isLookup) SpendLookup(caller, write.path.code);
        throw;
    }
    if (isLookup) SpendLookup(caller, write.path.code);

    Room& room = Open(write.path.code);
    room.lastStamp = stamp;
    if (isOpening) {
        room.host = caller;
        room.host.lastLook = nullptr;
        ++_heldByAccount[caller.uid];
        ++_heldByAddress[caller.address];
        // Whoever listened before the room was there looked into an empty code, and that is all that it bought.
        std::erase_if(room.listeners, [&](const auto& listener) { return listener.second.uid != caller.uid; });
        room.hostListeners = static_cast<int>(room.listeners.size());
    }
    Replace(room, record, std::move(after));
}

Rooms::ListenerId Rooms::Listen(const Caller& caller, const RoomPath& path, Sink sink) {
    const std::lock_guard lock(_mutex);
    PurgeSome();
    Enter(caller, path.code);
    Room& room = Open(path.code);
    sink(WholeNodeEvent(NodeAt(room.tree, path.inside)));
    const bool isHosts = !room.host.uid.empty() && room.host.uid == caller.uid;
    room.listeners[++_lastListener] = {path.inside, std::move(sink), caller.uid};
    room.hostListeners += isHosts ? 1 : 0;
    return _lastListener;
}

void Rooms::Unlisten(const std::string& code, ListenerId id) {
    const std::lock_guard lock(_mutex);
    // The room may have been purged since, and another opened at its code.
    const auto found = _rooms.find(code);
    if (found == _rooms.end()) return;
    Room& room = found->second;
    const auto listener = room.listeners.find(id);
    if (listener == room.listeners.end()) return;
    if (!room.host.uid.empty() && listener->second.uid == room.host.uid) --room.hostListeners;
    room.listeners.erase(listener);
    if (room.listeners.empty() && room.tree.IsNull() && room.host.uid.empty()) Erase(found);
}

void Rooms::ChargeElsewhere(const Caller& caller, bool isLookup, bool isOpening) {
    const std::lock_guard lock(_mutex);
    if (isLookup) CheckLookup(caller);
    if (isOpening && !TakeBoth(_openedByAccount, caller.uid, _openedByAddress, caller.address))
        throw CloudError(ErrorCode::ResourceExhausted, "rooms were opened too fast; try again in a minute");
    if (isLookup) SpendLookup(caller, "");
}

Value Rooms::Get(const RoomPath& path) {
    const std::lock_guard lock(_mutex);
    PurgeSome();
    const auto room = _rooms.find(path.code);
    return room == _rooms.end() ? Value() : NodeAt(room->second.tree, path.inside);
}

void Rooms::Overwrite(const RoomPath& path, Value value) {
    const std::lock_guard lock(_mutex);
    value.ResolveServerTimestamps(WallClock::UnixMilliseconds());
    DropEmptyNodes(value);
    Replace(Open(path.code), path.inside, std::move(value));
}

const Rooms::Room* Rooms::Enter(const Caller& caller, const std::string& code) {
    const auto [room, isLookup] = Find(caller, code);
    if (isLookup) {
        CheckLookup(caller);
        SpendLookup(caller, code);
    }
    return room;
}

std::pair<const Rooms::Room*, bool> Rooms::Find(const Caller& caller, const std::string& code) const {
    const auto found = _rooms.find(code);
    const Room* room = found == _rooms.end() ? nullptr : &found->second;
    if (!room) return {nullptr, true};
    const Value& seats = room->tree["seats"];
    const bool isInside = (!room->host.uid.empty() && room->host.uid == caller.uid) || seats.Has(caller.uid) ||
                          room->tree["live"].Has(caller.uid);
    const bool mayEnter = room->tree.Has("meta") && seats.Fields().size() < MaxSeats;
    return {room, !isInside && !mayEnter};
}

void Rooms::CheckLookup(const Caller& caller) {
    if (!_lookupsByAccount.CanTake(caller.uid) || !_lookupsByAddress.CanTake(caller.address)) {
        throw CloudError(ErrorCode::ResourceExhausted,
                         "too many rooms were looked into from here; try again in a minute");
    }
}

void Rooms::SpendLookup(const Caller& caller, const std::string& code) {
    _lookupsByAccount.Take(caller.uid);
    _lookupsByAddress.Take(caller.address);
    if (caller.lastLook) *caller.lastLook = code;
}

Rooms::Room& Rooms::Open(const std::string& code) {
    const auto [found, isNew] = _rooms.try_emplace(code);
    if (isNew) {
        found->second.lastActive = WallClock::Now();
        found->second.queued = _queue.emplace(found->second.lastActive, code);
    }
    return found->second;
}

void Rooms::CheckCapacity(const Room& room, const Segments& record) {
    const std::size_t records = room.tree[record[0]].Fields().size();
    if (record[0] == "seats" && records >= MaxSeats) throw CloudError(ErrorCode::ResourceExhausted, "the room is full");
    if (record[0] != "meta" && records >= MaxRecordsPerBranch)
        throw CloudError(ErrorCode::ResourceExhausted, "the room has seen too many players");
}

void Rooms::CheckOpening(const Caller& caller) {
    const auto held = [](const StringMap<int>& counts, const std::string& key) {
        const auto found = counts.find(key);
        return found == counts.end() ? 0 : found->second;
    };
    if (held(_heldByAccount, caller.uid) >= _limits.heldPerAccount)
        throw CloudError(ErrorCode::ResourceExhausted, "you hold too many rooms; an idle one closes after a while");
    if (held(_heldByAddress, caller.address) >= _limits.heldPerAddress)
        throw CloudError(ErrorCode::ResourceExhausted, "too many rooms are open from here; try again later");
    if (!TakeBoth(_openedByAccount, caller.uid, _openedByAddress, caller.address))
        throw CloudError(ErrorCode::ResourceExhausted, "rooms were opened too fast; try again in a minute");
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

void Rooms::Erase(StringMap<Room>::iterator room) {
    // Those who still listen learn that it has gone, so that they do not wait on it.
    for (const auto& [id, listener] : room->second.listeners) listener.sink(WholeNodeEvent(Value()));
    const Caller& host = room->second.host;
    if (!host.uid.empty()) {
        Release(_heldByAccount, host.uid);
        Release(_heldByAddress, host.address);
    }
    _queue.erase(room->second.queued);
    _rooms.erase(room);
}

void Rooms::PurgeSome() {
    const Timestamp now = WallClock::Now();
    for (int step = 0; step < PurgedPerHold && !_queue.empty(); ++step) {
        const auto [idleSince, code] = *_queue.begin();
        if (now - idleSince <= _limits.idleLifetime) return;
        const auto found = _rooms.find(code);
        Room& room = found->second;
        if (room.hostListeners == 0 && now - room.lastActive > _limits.idleLifetime) {
            Erase(found);
            continue;
        }
        const Timestamp since = room.hostListeners == 0 ? room.lastActive : now;
        _queue.erase(room.queued);
        room.queued = _queue.emplace(since, code);
    }
}

} // namespace tendrio::server
