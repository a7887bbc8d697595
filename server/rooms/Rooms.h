#pragma once

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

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
    /// The code that the caller's connection last paid a look-up for, so that the write that opens a room there after
    /// a transaction's read looks into no further code. None for a caller that keeps no such note.
    std::shared_ptr<std::string> lastLook = nullptr;
};

/// What one account and one address may hold and do. A room is held by its host from its opening until it is purged.
/// A look-up is a read, listen or write at a code that finds no room the caller may enter: none at all, or one whose
/// seats are taken, unless the caller hosts it or has a record in it. That is how rooms are scanned for, so it is
/// rationed; a joiner who comes with the right code, and a player in its own room, spend nothing. Once the caller's
/// look-ups are spent, a room with a free seat is refused as an empty code is, so that only the caller's own rooms
/// still answer.
struct RoomLimits {
    std::chrono::milliseconds idleLifetime = std::chrono::minutes(30);
    int heldPerAccount = 20;
    int heldPerAddress = 5'000;
    /// Listeners to rooms, and to rooms kept as documents: a game in a match holds two, and a few more while it
    /// reconnects.
    int listenersPerAddress = 4'000;
    Rate openedPerAccount = {20, 1.0 / 60};
    Rate openedPerAddress = {500, 1};
    Rate lookupsPerAccount = {100, 0.2};
    Rate lookupsPerAddress = {600, 0.5};

    /// The bounds of an address made `factor` times as large, for one that stands for that many.
    RoomLimits ForAddressesOf(double factor) const {
        RoomLimits scaled = *this;
        for (int* bound : {&scaled.heldPerAddress, &scaled.listenersPerAddress}) {
            *bound = static_cast<int>(std::min<double>(*bound * factor, std::numeric_limits<int>::max()));
        }
        for (Rate* rate : {&scaled.openedPerAddress, &scaled.lookupsPerAddress}) {
            rate->burst *= factor;
            rate->perSecond *= factor;
        }
        return scaled;
    }
};

/// How many of something each address holds, and each of its networks, against an address's bound that a network has
/// at its scale (see `NetworksOf`). The caller locks.
class NetworkCounts {
public:
    explicit NetworkCounts(int perAddress) : _perAddress(perAddress) {}

    /// Whether the address and each of its networks may hold one more.
    bool MayAdd(std::string_view address) const;
    void Add(std::string_view address);
    void Remove(std::string_view address);

private:
    const int _perAddress;
    StringMap<std::int64_t> _counts;
};

/// All versus rooms, each a tree in memory. Any thread may use it: one lock puts all writes in one order, which is the
/// order in which each room's listeners hear of them. They hear of them after the lock is let go, so that one room's
/// listeners hold up no other room. A room that nobody in it writes to and whose host does not listen to it is purged
/// after its idle lifetime, whoever else listens, a few at each hold of the lock, in the order in which they fell idle.
/// Its listeners then hear that it holds nothing. A listener hears of the room that is there when it begins: one that
/// listens to a code where no room is hears nothing of a room that opens there later, unless it is the host's.
///
/// A room's players are its host and those in its seats. A room has few listeners, and its players always have room
/// for theirs: a stranger may listen only to a room that few listen to, and when the room has all that it may, a
/// player's listener takes the place of the oldest of one who is not, and that one hears nothing more. One who has sat
/// in the room and left it may displace a stranger's.
class Rooms {
public:
    /// Takes `{"key": ..., "value": ...}` when one child of its node changed, and `{"all": ...}` for the whole node.
    /// It is called after the rooms' lock, from one thread at a time for each room.
    using Sink = std::function<void(std::string_view eventJson)>;
    using ListenerId = std::uint64_t;

    explicit Rooms(const RoomLimits& limits = {});

    Value Get(const Caller& caller, const RoomPath& path);
    void Write(const Caller& caller, const RoomWrite& write);
    /// The sink gets the whole node at once.
    ListenerId Listen(const Caller& caller, const RoomPath& path, Sink sink);
    /// Does nothing when the listener has gone with its room. Once it returns, the sink hears of no further write.
    void Unlisten(const std::string& code, ListenerId listener);

    /// For rooms kept as documents, which these cannot see into: spends so many look-ups and openings, or throws as a
    /// room would and spends nothing.
    void ChargeElsewhere(const Caller& caller, int lookups, int openings);
    /// Called, after the rooms' lock, when a player's listener has taken the place of a listener to a room kept as
    /// documents: that one hears nothing more.
    using Displaced = std::function<void()>;
    /// A listener to the room kept as documents at `code`, held to the bounds of a room's listeners and of its
    /// address's as a room's listener is, its players being its host and those who wrote themselves into it; throws
    /// when it is past one. One that is a look-up is refused first by the bounds of look-ups, whatever is at the code,
    /// as a room's is; it is paid for with `ChargeElsewhere`. Each is given back with `UnlistenElsewhere`, which does
    /// nothing once it has made way.
    ListenerId ListenElsewhere(const Caller& caller, const std::string& code, bool isPlayer, bool isLookup,
                               Displaced displaced);
    void UnlistenElsewhere(const std::string& code, ListenerId listener);

    /// Reads and sets a node with no regard for the rules or the limits; reading purges as the others do.
    Value Get(const RoomPath& path);
    void Overwrite(const RoomPath& path, Value value);

private:
    class Hold;
    class Outbox;
    using Queue = std::multimap<Timestamp, std::string>;

    struct Listener {
        Segments node;
        std::string uid;
        std::string address;
    };

    struct Room {
        Value tree;
        std::map<ListenerId, Listener> listeners;
        /// Made with its first listener: most rooms that wait for a rival have none.
        std::shared_ptr<Outbox> outbox;
        Caller host;
        /// The host's listeners, which keep it from being purged: a host that waits for its rival writes nothing.
        int hostListeners = 0;
        Timestamp lastActive;
        std::int64_t lastStamp = 0;
        /// Its place in the purge's queue, which a write does not move: the purge finds the room active and puts it
        /// back.
        Queue::iterator queued;
    };

    /// A listener to a room kept as documents, which these know only by who listens.
    struct Watcher {
        std::string uid;
        std::string address;
        bool isPlayer = false;
        Displaced displaced;
    };
    /// The listeners of a room kept as documents, oldest first.
    using Watching = std::map<ListenerId, Watcher>;

    /// What looking into a code costs the caller.
    enum class Look {
        /// Its own room: one that it hosts, or has a seat or a live record in.
        Own,
        /// A room with a free seat, as a joiner finds it.
        Free,
        /// A look-up: no room, or one whose seats are taken.
        Paid,
    };

    /// The room, or none. Spends a look-up when it is one (see `RoomLimits`), and throws as `CheckLook` does.
    const Room* Enter(const Caller& caller, const std::string& code);
    /// The room, or none; and what looking into it costs.
    std::pair<const Room*, Look> Find(const Caller& caller, const std::string& code) const;
    /// Throws, and spends nothing, when the look is not into the caller's own room and the caller may look into no
    /// further codes: then whether a room is there does not decide the answer.
    void CheckLook(const Caller& caller, Look look);
    /// Throws when the caller may look into no further rooms, or not so many. It spends nothing.
    void CheckLookup(const Caller& caller, int count = 1);
    void SpendLookup(const Caller& caller, const std::string& code);
    /// The room, made empty when there is none.
    Room& Open(const std::string& code);
    /// Throws when the room has all the records of the kind that it may hold, unless the writer is in a seat and a
    /// live record of one who is not makes way; gives that one's uid.
    static std::optional<std::string> CheckCapacity(const Room& room, const Segments& record, bool isSeated);
    void CheckOpening(const Caller& caller);
    /// Spends so many openings, or throws and spends nothing.
    void SpendOpenings(const Caller& caller, int count);
    /// Throws when the caller may not listen to the room; gives the listener that makes way for it, if any.
    std::optional<ListenerId> CheckListeners(const Room& room, const Caller& caller) const;
    void DropListener(Room& room, std::map<ListenerId, Listener>::iterator listener);
    /// Whether anything changed.
    bool Replace(Room& room, const Segments& node, Value value);
    void Erase(StringMap<Room>::iterator room);
    void PurgeSome();
    /// Notes that the room's outbox has events to deliver once the lock is let go.
    void Posted(const Room& room);

    const RoomLimits _limits;
    std::mutex _mutex;
    StringMap<Room> _rooms;
    /// Rooms by when they fell idle, earliest first: each room once.
    Queue _queue;
    StringMap<int> _heldByAccount;
    NetworkCounts _heldByAddress;
    NetworkCounts _listenersByAddress;
    StringMap<Watching> _watching;
    Allowances _openedByAccount, _openedByAddress;
    Allowances _lookupsByAccount, _lookupsByAddress;
    ListenerId _lastListener = 0;
    /// The outboxes that the lock's present holder posted to.
    std::vector<std::shared_ptr<Outbox>> _posted;
};

} // namespace tendrio::server
