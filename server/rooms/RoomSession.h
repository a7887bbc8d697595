#pragma once

#include <atomic>
#include <map>
#include <vector>

#include "server/Session.h"
#include "server/rooms/Rooms.h"

namespace tendrio::server {

/// A connection for rooms. Once the player is signed in it waits for the database only to learn whether a name that
/// it writes is one that the player holds.
class RoomSession final : public Session {
public:
    /// While `serverStopping` holds, a closing connection makes none of its on-disconnect writes.
    RoomSession(Storage& storage, Allowances& signUps, Rooms& rooms, const std::atomic<bool>& serverStopping,
                std::shared_ptr<Link> client);

private:
    struct Listener {
        std::string code;
        Rooms::ListenerId inRooms;
    };

    struct Farewell {
        std::string path;
        RoomWrite write;
    };

    Response Handle(const std::string& operation, const Value& request) override;
    void OnClosed() override;
    void MakeFarewells();

    Caller Who() const;
    Response Write(RoomWrite write);
    void Listen(std::int64_t id, const RoomPath& path);
    void Unlisten(std::int64_t id);
    void Arm(const Value& request);

    Rooms& _rooms;
    const std::atomic<bool>& _serverStopping;
    /// What the rooms note of this connection's last look-up; they alone use it, under their lock.
    const std::shared_ptr<std::string> _lastLook = std::make_shared<std::string>();
    std::map<std::int64_t, Listener> _listeners;
    /// The on-disconnect writes, in the order in which they were armed.
    std::vector<Farewell> _farewells;
};

} // namespace tendrio::server
