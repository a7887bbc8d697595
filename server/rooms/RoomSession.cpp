#include "server/rooms/RoomSession.h"

#include <algorithm>

#include "platform/base/FaultPoint.h"
#include "protocol/Messages.h"
#include "server/documents/NameRules.h"

namespace tendrio::server {
namespace {

namespace op = protocol::op;
using protocol::RequireInteger;
using protocol::RequireText;

constexpr std::size_t MaxFarewells = 32;

RoomPath PathOf(const Value& request) {
    return RoomPath::Parse(RequireText(request, "path"));
}

RoomWrite WriteOf(const Value& request) {
    RoomWrite write{PathOf(request), request["value"], request["isUpdate"] == true};
    if (write.isUpdate) protocol::RequireMap(request, "value");
    if (request.Has("expected")) write.expected = request["expected"];
    return write;
}

} // namespace

RoomSession::RoomSession(Storage& storage, Allowances& signUps, Rooms& rooms, const std::atomic<bool>& serverStopping,
                         std::shared_ptr<Link> client)
    : Session(Channel::Rooms, storage, signUps, std::move(client)), _rooms(rooms), _serverStopping(serverStopping) {}

Session::Response RoomSession::Handle(const std::string& operation, const Value& request) {
    if (operation == op::Get) return _rooms.Get(Who(), PathOf(request));
    if (operation == op::Write) return Write(WriteOf(request));
    if (operation == op::Listen) {
        Listen(RequireInteger(request, "listener"), PathOf(request));
    } else if (operation == op::Unlisten) {
        Unlisten(RequireInteger(request, "listener"));
    } else if (operation == op::OnDisconnect) {
        Arm(request);
    } else if (operation == op::CancelOnDisconnect) {
        const std::string path = RequireText(request, "path");
        std::erase_if(_farewells, [&](const Farewell& farewell) { return protocol::IsWithin(farewell.path, path); });
    } else {
        throw CloudError(ErrorCode::InvalidArgument, "there is no such operation on rooms");
    }
    return Value();
}

void RoomSession::OnClosed() {
    while (!_listeners.empty()) Unlisten(_listeners.begin()->first);
    FaultPoint::Reach("a room connection closing, its on-disconnect writes not yet made");
    // The player did not leave: the server went, and the rooms with it. Those still connected would otherwise hear
    // the others' seats go, one by one, as each connection closes.
    if (!_serverStopping) MakeFarewells();
    FaultPoint::Reach("a room connection closed");
}

void RoomSession::MakeFarewells() {
    // A live record is the player's to write while it holds a seat, so the seats go last whatever the order in which
    // they were armed.
    std::ranges::stable_partition(_farewells, [](const Farewell& farewell) {
        return farewell.write.path.inside.empty() || farewell.write.path.inside[0] != "seats";
    });
    for (const Farewell& farewell : _farewells) {
        try {
            _rooms.Write(Who(), farewell.write);
        } catch (const CloudError&) {
            // The rules refuse it, or the room is gone, and there is nobody left to tell.
        }
    }
}

Session::Response RoomSession::Write(RoomWrite write) {
    const auto name = NameWrittenTo(write.path, write.value);
    if (!name) {
        _rooms.Write(Who(), write);
        return Value();
    }
    // Only the database knows which names the player holds.
    return Job{Access::Read, [&rooms = _rooms, caller = Who(), write = std::move(write), name = *name](Tables& tables) {
                   RoomWrite shown = write;
                   const auto read = [&tables](const std::string& path) { return tables.Get(path); };
                   shown.value = ReplaceWrittenName(write.path, write.value, ShownName(read, caller.uid, name));
                   rooms.Write(caller, shown);
                   return Value();
               }};
}

Caller RoomSession::Who() const {
    return {Uid(), Session::Who().address, _lastLook};
}

void RoomSession::Listen(std::int64_t id, const RoomPath& path) {
    Unlisten(id);
    if (_listeners.size() == MaxListeners) throw CloudError(ErrorCode::ResourceExhausted, "too many listeners");
    const auto sink = [self = shared_from_this(), id](std::string_view event) { self->Emit(id, event); };
    _listeners[id] = {path.code, _rooms.Listen(Who(), path, sink)};
}

void RoomSession::Unlisten(std::int64_t id) {
    if (const auto entry = _listeners.extract(id)) _rooms.Unlisten(entry.mapped().code, entry.mapped().inRooms);
}

void RoomSession::Arm(const Value& request) {
    Farewell farewell{RequireText(request, "path"), WriteOf(request)};
    WritableRecordOf(Uid(), farewell.write.path);
    // The game arms no names, and a name held now may not be held when the connection ends.
    RoomWrite& write = farewell.write;
    if (NameWrittenTo(write.path, write.value)) write.value = ReplaceWrittenName(write.path, write.value, std::nullopt);
    if (_farewells.size() == MaxFarewells)
        throw CloudError(ErrorCode::ResourceExhausted, "too many on-disconnect writes");
    _farewells.push_back(std::move(farewell));
}

} // namespace tendrio::server
