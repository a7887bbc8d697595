#pragma once

#include <deque>
#include <map>

#include "server/Session.h"
#include "server/documents/Watchers.h"
#include "server/rooms/Rooms.h"

namespace tendrio::server {

/// A connection for documents and remote configuration.
class DocumentSession final : public Session {
public:
    DocumentSession(Storage& storage, Allowances& signUps, Watchers& watchers, Rooms& rooms,
                    std::shared_ptr<Link> client);

private:
    class Listener;

    Response Handle(const std::string& operation, const Value& request) override;
    void OnClosed() override;

    Job Query(const Value& request, bool onlyCounts) const;
    void Listen(std::int64_t id, const std::string& path);
    void Unlisten(std::int64_t id);
    Progress Refresh(const std::shared_ptr<Listener>& listener);
    /// Rooms kept as documents are found as the rooms are, so looking into one, or creating one, costs what it does
    /// there; a connection then uses the codes that it paid for freely, as a player uses its own room.
    void ChargeMatch(const std::string& path, bool isOpening = false);

    Watchers& _watchers;
    Rooms& _rooms;
    /// The codes of rooms kept as documents that this connection paid to look into, latest last.
    std::deque<std::string> _paidCodes;
    std::map<std::int64_t, std::shared_ptr<Listener>> _listeners;
};

} // namespace tendrio::server
