#include "server/rooms/Rooms.h"

#include <algorithm>
#include <deque>
#include <span>
#include <utility>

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
/// A game in a room listens to its seats and its live records, and while it reconnects its old connection's
/// listeners may linger a while.
constexpr int MaxListenersPerPlayer = 8;
/// So three players, a host who has left its seat among them, have room for all of theirs.
constexpr std::size_t MaxListenersPerRoom = 32;
/// A stranger, whom the game never has listen, listens only to a room that has fewer.
constexpr std::size_t MaxListenersForStrangers = 8;

/// Who a listener's is, to its room.
enum class Rank { Stranger, Left, Player };

/// Throws when the one of that rank may not listen beside the listeners, each ranked by `rankOf`; gives the one that
/// makes way for it, if any: the oldest of a lower rank.
template <class Listeners, class RankOf>
std::optional<Rooms::ListenerId> MakeWay(const Listeners& listeners, const std::string& uid, Rank rank,
                                         const RankOf& rankOf) {
    const auto own = std::ranges::count_if(listeners, [&](const auto& entry) { return entry.second.uid == uid; });
    if (own >= MaxListenersPerPlayer)
        throw CloudError(ErrorCode::ResourceExhausted, "you listen to this room too many times");
    if (rank == Rank::Stranger && listeners.size() >= MaxListenersForStrangers)
        throw CloudError(ErrorCode::ResourceExhausted, "too many listen to this room");
    if (listeners.size() < MaxListenersPerRoom) return std::nullopt;
    // The three players hold fewer than the room's bound, so one of theirs always finds a listener to displace.
    const auto displaced =
        std::ranges::find_if(listeners, [&](const auto& entry) { return rankOf(entry.second) < rank; });
    if (displaced == listeners.end()) throw CloudError(ErrorCode::ResourceExhausted, "too many listen to this room");
    return displaced->first;
}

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

int CountOf(const StringMap<int>& counts, const std::string& key) {
    const auto found = counts.find(key);
    return found == counts.end() ? 0 : found->second;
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

bool NetworkCounts::MayAdd(std::string_view address) const {
    return std::ranges::all_of(NetworksOf(address), [&](const Network& network) {
        const auto found = _counts.find(network.key);
        const std::int64_t held = found == _counts.end() ? 0 : found->second;
        return held < static_cast<std::int64_t>(_perAddress) * static_cast<std::int64_t>(network.scale);
    });
}

void NetworkCounts::Add(std::string_view address) {
    for (const Network& network : NetworksOf(address)) ++_counts[network.key];
}

void NetworkCounts::Remove(std::string_view address) {
    for (const Network& network : NetworksOf(address)) {
        const auto count = _counts.find(network.key);
        if (--count->second == 0) _counts.erase(count);
    }
}

/// Events are posted under the rooms' lock, in the order of the writes, and delivered once it is let go by whichever
/// thread finds nobody delivering them.
class Rooms::Outbox {
public:
    void Add(ListenerId id, Sink sink) {
        const std::lock_guard lock(_sinksMutex);
        _sinks.emplace(id, std::move(sink));
    }

    /// Waits for the sink if it is being called.
    void Remove(ListenerId id) {
        const std::lock_guard lock(_sinksMutex);
        _sinks.erase(id);
    }

    void Post(ListenerId id, std::shared_ptr<const std::string> event) {
        const std::lock_guard lock(_eventsMutex);
        _events.emplace_back(id, std::move(event));
    }

    void Deliver() {
        {
            const std::lock_guard lock(_eventsMutex);
            if (std::exchange(_isDelivering, true)) return;
        }
        for (;;) {
            std::pair<ListenerId, std::shared_ptr<const std::string>> next;
            {
                const std::lock_guard lock(_eventsMutex);
                if (_events.empty()) {
                    _isDelivering = false;
                    return;
                }
                next = std::move(_events.front());
                _events.pop_front();
            }
            const std::lock_guard lock(_sinksMutex);
            const auto sink = _sinks.find(next.first);
            if (sink != _sinks.end()) sink->second(*next.second);
        }
    }

private:
    std::mutex _sinksMutex;
    std::map<ListenerId, Sink> _sinks;
    std::mutex _eventsMutex;
    std::deque<std::pair<ListenerId, std::shared_ptr<const std::string>>> _events;
    bool _isDelivering = false;
};

/// The rooms' lock; what was posted under it is delivered once it is let go.
class Rooms::Hold {
public:
    explicit Hold(Rooms& rooms) : _rooms(rooms), _lock(rooms._mutex) {}
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

    ~Hold() {
        const auto posted = std::exchange(_rooms._posted, {});
        _lock.unlock();
        for (const auto& outbox : posted) outbox->Deliver();
    }

private:
    Rooms& _rooms;
    std::unique_lock<std::mutex> _lock;
};

Rooms::Rooms(const RoomLimits& limits)
    : _limits(limits),
      _heldByAddress(limits.heldPerAddress),
      _listenersByAddress(limits.listenersPerAddress),
      _openedByAccount(limits.openedPerAccount),
      _openedByAddress(limits.openedPerAddress, Keys::Addresses),
      _lookupsByAccount(limits.lookupsPerAccount),
      _lookupsByAddress(limits.lookupsPerAddress, Keys::Addresses) {}

Value Rooms::Get(const Caller& caller, const RoomPath& path) {
    const Hold hold(*this);
    PurgeSome();
    const Room* room = Enter(caller, path.code);
    return room ? NodeAt(room->tree, path.inside) : Value();
}

void Rooms::Write(const Caller& caller, const RoomWrite& write) {
    const Segments record = WritableRecordOf(caller.uid, write.path);
    const Hold hold(*this);
    PurgeSome();
    static const Room absent;
    auto [found, look] = Find(caller, write.path.code);
    const Room& current = found ? *found : absent;
    const bool isOpening = current.host.uid.empty() && !current.tree.Has("meta");
    // A host's transaction reads a code and then opens its room there, which looks into no further code.
    if (isOpening && record[0] == "meta" && caller.lastLook && *caller.lastLook == write.path.code) {
        look = Look::Own;
        caller.lastLook->clear();
    }
    CheckLook(caller, look);
    const bool isLookup = look == Look::Paid;
    // Stamps decide who sat down first, so no two in a room are equal and none goes back.
    const std::int64_t stamp = std::max(WallClock::UnixMilliseconds(), current.lastStamp + 1);
    Value after;
    bool isSeated = current.tree["seats"].Has(caller.uid);
    std::optional<std::string> leaver;
    try {
        // A write that is refused has still looked into the code: what it is told shows whether a room is there.
        if (write.expected && *write.expected != NodeAt(current.tree, write.path.inside)) {
            throw CloudError(ErrorCode::Aborted, "the node has changed since it was read");
        }
        const Value& before = NodeAt(current.tree, record);
        after = Written(before, NodePath(write.path.inside).subspan(record.size()), write, stamp);
        isSeated = isSeated || (record[0] == "seats" && !after.IsNull());
        CheckRecordChange({caller.uid, write.path, current.tree.Has("meta"), isSeated, before, after, stamp});
        if (before.IsNull() && !after.IsNull()) leaver = CheckCapacity(current, record, isSeated);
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
        _heldByAddress.Add(caller.address);
        // Whoever listened before the room was there looked into an empty code, and that is all that it bought.
        for (auto listener = room.listeners.begin(); listener != room.listeners.end();) {
            const auto next = std::next(listener);
            if (listener->second.uid != caller.uid) DropListener(room, listener);
            listener = next;
        }
        room.hostListeners = static_cast<int>(room.listeners.size());
    }
    if (leaver) Replace(room, {"live", *leaver}, Value());
    // Only its players keep a room, and only by changing it: a stranger's writes, or the same value again and again,
    // would keep it for ever.
    if (Replace(room, record, std::move(after)) && (isSeated || isOpening)) room.lastActive = WallClock::Now();
}

Rooms::ListenerId Rooms::Listen(const Caller& caller, const RoomPath& path, Sink sink) {
    const Hold hold(*this);
    PurgeSome();
    const auto [found, look] = Find(caller, path.code);
    CheckLook(caller, look);
    const bool isLookup = look == Look::Paid;
    if (!_listenersByAddress.MayAdd(caller.address))
        throw CloudError(ErrorCode::ResourceExhausted, "too many listen to rooms from your network");
    const std::optional<ListenerId> displaced = found ? CheckListeners(*found, caller) : std::nullopt;
    if (isLookup) SpendLookup(caller, path.code);

    Room& room = Open(path.code);
    if (displaced) DropListener(room, room.listeners.find(*displaced));
    const ListenerId id = ++_lastListener;
    if (!room.outbox) room.outbox = std::make_shared<Outbox>();
    room.outbox->Add(id, std::move(sink));
    room.outbox->Post(id, std::make_shared<const std::string>(WholeNodeEvent(NodeAt(room.tree, path.inside))));
    Posted(room);
    const bool isHosts = !room.host.uid.empty() && room.host.uid == caller.uid;
    room.listeners[id] = {path.inside, caller.uid, caller.address};
    _listenersByAddress.Add(caller.address);
    room.hostListeners += isHosts ? 1 : 0;
    return id;
}

void Rooms::Unlisten(const std::string& code, ListenerId id) {
    const Hold hold(*this);
    // The room may have been purged since, and another opened at its code.
    const auto found = _rooms.find(code);
    if (found == _rooms.end()) return;
    Room& room = found->second;
    const auto listener = room.listeners.find(id);
    if (listener == room.listeners.end()) return;
    DropListener(room, listener);
    if (room.listeners.empty() && room.tree.IsNull() && room.host.uid.empty()) Erase(found);
}

void Rooms::ChargeElsewhere(const Caller& caller, int lookups, int openings) {
    const Hold hold(*this);
    if (lookups > 0) CheckLookup(caller, lookups);
    if (openings > 0) SpendOpenings(caller, openings);
    if (lookups > 0) {
        _lookupsByAccount.Take(caller.uid, lookups);
        _lookupsByAddress.Take(caller.address, lookups);
    }
}

Rooms::ListenerId Rooms::ListenElsewhere(const Caller& caller, const std::string& code, bool isPlayer, bool isLookup,
                                         Displaced displaced) {
    Displaced madeWay;
    ListenerId id = 0;
    {
        const Hold hold(*this);
        // Before the room's own bounds, or a scanner past its look-ups would learn from them that a room is there.
        if (isLookup) CheckLookup(caller);
        Watching& watching = _watching[code];
        try {
            if (!_listenersByAddress.MayAdd(caller.address))
                throw CloudError(ErrorCode::ResourceExhausted, "too many listen to rooms from your network");
            const auto rankOf = [](const Watcher& each) { return each.isPlayer ? Rank::Player : Rank::Stranger; };
            if (const auto making = MakeWay(watching, caller.uid, isPlayer ? Rank::Player : Rank::Stranger, rankOf)) {
                auto gone = watching.extract(*making);
                _listenersByAddress.Remove(gone.mapped().address);
                madeWay = std::move(gone.mapped().displaced);
            }
        } catch (const CloudError&) {
            if (watching.empty()) _watching.erase(code);
            throw;
        }
        id = ++_lastListener;
        watching[id] = {caller.uid, caller.address, isPlayer, std::move(displaced)};
        _listenersByAddress.Add(caller.address);
    }
    // After the lock, which the one that made way need not know of.
    if (madeWay) madeWay();
    return id;
}

void Rooms::UnlistenElsewhere(const std::string& code, ListenerId listener) {
    const Hold hold(*this);
    const auto watching = _watching.find(code);
    if (watching == _watching.end()) return;
    const auto gone = watching->second.extract(listener);
    if (gone) _listenersByAddress.Remove(gone.mapped().address);
    if (watching->second.empty()) _watching.erase(watching);
}

Value Rooms::Get(const RoomPath& path) {
    const Hold hold(*this);
    PurgeSome();
    const auto room = _rooms.find(path.code);
    return room == _rooms.end() ? Value() : NodeAt(room->second.tree, path.inside);
}

void Rooms::Overwrite(const RoomPath& path, Value value) {
    const Hold hold(*this);
    value.ResolveServerTimestamps(WallClock::UnixMilliseconds());
    DropEmptyNodes(value);
    Room& room = Open(path.code);
    room.lastActive = WallClock::Now();
    Replace(room, path.inside, std::move(value));
}

const Rooms::Room* Rooms::Enter(const Caller& caller, const std::string& code) {
    const auto [room, look] = Find(caller, code);
    CheckLook(caller, look);
    if (look == Look::Paid) SpendLookup(caller, code);
    return room;
}

std::pair<const Rooms::Room*, Rooms::Look> Rooms::Find(const Caller& caller, const std::string& code) const {
    const auto found = _rooms.find(code);
    const Room* room = found == _rooms.end() ? nullptr : &found->second;
    if (!room) return {nullptr, Look::Paid};
    const Value& seats = room->tree["seats"];
    const bool isInside = (!room->host.uid.empty() && room->host.uid == caller.uid) || seats.Has(caller.uid) ||
                          room->tree["live"].Has(caller.uid);
    if (isInside) return {room, Look::Own};
    const bool mayEnter = room->tree.Has("meta") && seats.Fields().size() < MaxSeats;
    return {room, mayEnter ? Look::Free : Look::Paid};
}

void Rooms::CheckLook(const Caller& caller, Look look) {
    // A joiner's look costs nothing, but one that the bounds would refuse at an empty code is refused at a room too,
    // or a scanner past its bounds would learn from each refusal that no room is there.
    if (look != Look::Own) CheckLookup(caller);
}

void Rooms::CheckLookup(const Caller& caller, int count) {
    if (!_lookupsByAccount.CanTake(caller.uid, count))
        throw CloudError(ErrorCode::ResourceExhausted, "you looked into too many rooms; try again in a minute");
    if (!_lookupsByAddress.CanTake(caller.address, count)) {
        throw CloudError(ErrorCode::ResourceExhausted,
                         "too many rooms were looked into from your network; try again in a minute");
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

std::optional<std::string> Rooms::CheckCapacity(const Room& room, const Segments& record, bool isSeated) {
    const Map& records = room.tree[record[0]].Fields();
    if (record[0] == "seats" && records.size() >= MaxSeats)
        throw CloudError(ErrorCode::ResourceExhausted, "the room is full");
    if (record[0] == "meta" || records.size() < MaxRecordsPerBranch) return std::nullopt;
    // A player in a seat always has its live record: the first of one who has left the room makes way for it.
    const Value& seats = room.tree["seats"];
    const auto leaver = std::ranges::find_if(records, [&](const auto& entry) { return !seats.Has(entry.first); });
    if (!isSeated || record[0] != "live" || leaver == records.end())
        throw CloudError(ErrorCode::ResourceExhausted, "the room has seen too many players");
    return leaver->first;
}

void Rooms::CheckOpening(const Caller& caller) {
    if (CountOf(_heldByAccount, caller.uid) >= _limits.heldPerAccount)
        throw CloudError(ErrorCode::ResourceExhausted, "you hold too many rooms; an idle one closes after a while");
    if (!_heldByAddress.MayAdd(caller.address))
        throw CloudError(ErrorCode::ResourceExhausted, "too many rooms are open from here; try again later");
    SpendOpenings(caller, 1);
}

void Rooms::SpendOpenings(const Caller& caller, int count) {
    if (!_openedByAccount.CanTake(caller.uid, count))
        throw CloudError(ErrorCode::ResourceExhausted, "you opened rooms too fast; try again in a minute");
    if (!_openedByAddress.Take(caller.address, count))
        throw CloudError(ErrorCode::ResourceExhausted,
                         "rooms were opened too fast from your network; try again in a minute");
    _openedByAccount.Take(caller.uid, count);
}

std::optional<Rooms::ListenerId> Rooms::CheckListeners(const Room& room, const Caller& caller) const {
    // Its host and those in its seats first, then those who have been in a seat, then strangers.
    const auto rank = [&](const std::string& uid) {
        if ((!room.host.uid.empty() && room.host.uid == uid) || room.tree["seats"].Has(uid)) return Rank::Player;
        return room.tree["live"].Has(uid) ? Rank::Left : Rank::Stranger;
    };
    return MakeWay(room.listeners, caller.uid, rank(caller.uid), [&](const Listener& each) { return rank(each.uid); });
}

void Rooms::DropListener(Room& room, std::map<ListenerId, Listener>::iterator listener) {
    if (!room.host.uid.empty() && listener->second.uid == room.host.uid) --room.hostListeners;
    room.outbox->Remove(listener->first);
    _listenersByAddress.Remove(listener->second.address);
    room.listeners.erase(listener);
}

bool Rooms::Replace(Room& room, const Segments& node, Value value) {
    if (NodeAt(room.tree, node) == value) return false;
    SetNode(room.tree, node, std::move(value));

    std::map<Segments, std::shared_ptr<const std::string>> events;
    for (const auto& [id, listener] : room.listeners) {
        const auto [event, isNew] = events.try_emplace(listener.node);
        if (isNew) event->second = std::make_shared<const std::string>(EventFor(room.tree, listener.node, node));
        if (!event->second->empty()) room.outbox->Post(id, event->second);
    }
    Posted(room);
    return true;
}

void Rooms::Erase(StringMap<Room>::iterator room) {
    // Those who still listen learn that it has gone, so that they do not wait on it.
    const auto gone = std::make_shared<const std::string>(WholeNodeEvent(Value()));
    for (const auto& [id, listener] : room->second.listeners) {
        room->second.outbox->Post(id, gone);
        _listenersByAddress.Remove(listener.address);
    }
    Posted(room->second);
    const Caller& host = room->second.host;
    if (!host.uid.empty()) {
        Release(_heldByAccount, host.uid);
        _heldByAddress.Remove(host.address);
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

void Rooms::Posted(const Room& room) {
    if (room.outbox && std::ranges::find(_posted, room.outbox) == _posted.end()) _posted.push_back(room.outbox);
}

} // namespace tendrio::server
