/*
 * Wires storage, sign-up limits, rooms and watchers together, and gives each connecting client a
 * session for its channel.
 */
#include "server/Core.h"

#include "server/documents/DocumentSession.h"
#include "server/rooms/RoomSession.h"

namespace tendrio::server {

// Members are built in the order of their declaration, so the watchers exist before the storage
// can call back into them.
Core::Core(const CoreOptions& options)
    : _signUps(options.signUpsPerAddress, Keys::Addresses),
      _rooms(options.rooms),
      _storage(
          options.database, options.readerThreads, [this](const Changes& changes) { _watchers.Notify(changes); },
          options.stored) {
    // Seeding blocks, so its documents are stored before any client can connect.
    if (!options.seedFolder.empty()) AsOperator().Seed(options.seedFolder);
}

std::shared_ptr<Link> Core::Connect(Channel channel, std::shared_ptr<Link> client) {
    std::shared_ptr<Session> session;
    if (channel == Channel::Rooms) {
        session = std::make_shared<RoomSession>(_storage, _signUps, _rooms, _isStopping, std::move(client));
    } else {
        session = std::make_shared<DocumentSession>(_storage, _signUps, _watchers, _rooms, std::move(client));
    }
    session->CountIn(_accountLinks);
    return session;
}

} // namespace tendrio::server
