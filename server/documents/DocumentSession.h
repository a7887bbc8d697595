#pragma once

#include <deque>
#include <map>
#include <mutex>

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
    Response Listen(std::int64_t id, const std::string& path);
    /// Takes the place of any listener of the same id, and starts the listener with the present state.
    void Start(const std::shared_ptr<Listener>& listener);
    void Unlisten(std::int64_t id);
    Progress Refresh(const std::shared_ptr<Listener>& listener);

    /// The codes of rooms kept as documents that a connection paid to look into, latest last, and whether a room was
    /// there when it last looked. The jobs that look note what they found, so it has a lock of its own.
    struct PaidCodes {
        struct Code {
            std::string code;
            bool hasMatch = false;
        };
        std::mutex mutex;
        std::deque<Code> codes;

        void Note(const std::string& code, bool hasMatch);
        /// Whether looking into the code now, or creating its room, is a look-up. The caller locks.
        bool IsLookup(const std::string& code, bool isOpening) const;
    };

    /// Rooms kept as documents are found as the rooms are, so looking into one, or creating one, costs what it does
    /// there. A connection then uses the codes where it found or made a room freely, as a player uses its own room;
    /// a look at a code where it found none buys that look alone, and the next costs another, unless it creates the
    /// room there.
    void ChargeMatch(const std::string& code, bool isOpening);
    /// The same for several codes at once, each once, and whether each is created.
    void ChargeMatches(const std::map<std::string, bool>& codes);
    /// Reads the path as `ReadJob` does, and notes whether the room that it is in, if any, is there.
    Job MatchReadJob(const std::string& path, std::shared_ptr<bool> hasMatch = nullptr) const;

    Watchers& _watchers;
    Rooms& _rooms;
    const std::shared_ptr<PaidCodes> _paidCodes = std::make_shared<PaidCodes>();
    std::map<std::int64_t, std::shared_ptr<Listener>> _listeners;
};

} // namespace tendrio::server
