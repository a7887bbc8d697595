#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/Strings.h"
#include "server/Allowances.h"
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

/// Who asks: a signed-in player, and the `AddressKey` of the connection.
struct Caller {
    std::string uid;
    std::string address;
};

/// What one account and one address may hold and do. A room is held by its host from its opening until it is purged.
/// To look into a room is to read, listen to or write anything in a room that one neither hosts nor has a record in:
/// that is how a room is found, so it is rationed, and a player's own rooms cost nothing.
struct RoomLimits {
    std::chrono::milliseconds idleLifetime = std::chrono::minutes(30);
    int heldPerAccount = 20;
    int heldPerAddress = 5'000;
    Rate openedPerAccount = {20, 1.0 / 60};
    Rate openedPerAddress = {500, 1};
    Rate lookupsPerAccount = {100, 0.2};
    Rate lookupsPerAddress = {600, 0.5};

    /// The bounds of an address made `factor` times as large, for one that stands for that many.
    RoomLimits ForAddressesOf(double factor) const {
        RoomLimits scaled = *this;
        scaled.heldPerAddress = static_cast<int>(heldPerAddress * factor);
        scaled.openedPerAddress.burst *= factor;
        scaled.lookupsPerAddress.burst *= factor;
        return scaled;
    }
};

/// All versus rooms, each a tree in memory. Any thread may use it: one lock puts all writes in one order, which is the
/// order in which listeners hear of them. A room that nobody listens to or writes to is purged after its idle
/// lifetime, a few at each hold of the lock, in the order in which they fell idle.
class Rooms {
public:
    /// Takes `{"key": ..., "value": ...}` when one child of its node changed, and `{"all": ...}` for the whole node.
    /// It is called under the lock.
    using Sink = std::function<void(std::string_view eventJson)>;
    using ListenerId = std::uint64_t;

    explicit Rooms(const RoomLimits& limits = {});

    Value Get(const Caller& caller, const RoomPath& path);
    void Write(const Caller& caller, const RoomWrite& write);
    /// The sink gets the whole node at once.
    ListenerId Listen(const Caller& caller, const RoomPath& path, Sink sink);
    void Unlisten(const std::string& code, ListenerId listener);

    /// Reads and sets a node with no regard for the rules or the limits; reading purges as the others do.
    Value Get(const RoomPath& path);
    void Overwrite(const RoomPath& path, Value value);

private:
    using Queue = std::multimap<Timestamp, std::string>;

    struct Listener {
        Segments node;
        Sink sink;
    };

    struct Room {
        Value tree;
        std::map<ListenerId, Listener> listeners;
        Caller host;
        Timestamp lastActive;
        std::int64_t lastStamp = 0;
        /// Its place in the purge's queue, which a write does not move: the purge finds the room active and puts it
        /// back.
        Queue::iterator queued;
    };

    /// The room, or none. Throws when it is not the caller's and the caller may look into no further room.
    const Room* Enter(const Caller& caller, const std::string& code);
    /// The room, made empty when there is none.
    Room& Open(const std::string& code);
    static void CheckCapacity(const Room& room, const Segments& record);
    void CheckOpening(const Caller& caller);
    void Replace(Room& room, const Segments& node, Value value);
    void Erase(StringMap<Room>::iterator room);
    void PurgeSome();

    const RoomLimits _limits;
    std::mutex _mutex;
    StringMap<Room> _rooms;
    /// Rooms by when they fell idle, earliest first: each room once.
    Queue _queue;
    StringMap<int> _heldByAccount;
    StringMap<int> _heldByAddress;
    Allowances _openedByAccount, _openedByAddress;
    Allowances _lookupsByAccount, _lookupsByAddress;
    ListenerId _lastListener = 0;
};

} // namespace tendrio::server
