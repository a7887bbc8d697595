#pragma once

#include <atomic>
#include <filesystem>
#include <string>

#include "server/Operator.h"
#include "server/documents/Watchers.h"
#include "server/net/AccountLinks.h"
#include "server/rooms/Rooms.h"
#include "server/storage/Storage.h"

namespace tendrio::server {

struct CoreOptions {
    /// A SQLite file or a "postgresql://" URL. Without reader threads ":memory:" does too.
    std::string database;
    /// The first configuration documents and remote configuration; empty for none.
    std::filesystem::path seedFolder = {};
    /// With none, every request is answered inside the call that sends it.
    int readerThreads = 4;
    RoomLimits rooms = {};
    /// New accounts from one address.
    Rate signUpsPerAddress = {200, 0.2};
    /// What accounts, and all those made from one address, may store.
    StorageBounds stored = {};
};

/// The whole server but its sockets. Every link that it gave out must be closed before it is destroyed.
class Core final : public protocol::Endpoint {
public:
    explicit Core(const CoreOptions& options);

    std::shared_ptr<Link> Connect(Channel channel, std::shared_ptr<Link> client) override;

    Operator AsOperator() { return Operator(_storage); }
    Rooms& AllRooms() { return _rooms; }

    /// Before the links are closed for good: the rooms end with the server, so no connection's on-disconnect writes
    /// run, and nobody still connected hears the others go.
    void BeginStopping() { _isStopping = true; }

private:
    std::atomic<bool> _isStopping = false;
    Allowances _signUps;
    std::shared_ptr<AccountLinks> _accountLinks = std::make_shared<AccountLinks>();
    Rooms _rooms;
    Watchers _watchers;
    Storage _storage; // Last, since the jobs that it finishes on its way out use the others.
};

} // namespace tendrio::server
