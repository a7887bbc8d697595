#pragma once

#include <map>

#include "server/Session.h"
#include "server/documents/Watchers.h"

namespace tendrio::server {

/// A connection for documents and remote configuration.
class DocumentSession final : public Session {
public:
    DocumentSession(Storage& storage, Allowances& signUps, Watchers& watchers, std::shared_ptr<Link> client);

private:
    class Listener;

    Response Handle(const std::string& operation, const Value& request) override;
    void OnClosed() override;

    Job Query(const Value& request, bool onlyCounts) const;
    void Listen(std::int64_t id, const std::string& path);
    void Unlisten(std::int64_t id);
    Progress Refresh(const std::shared_ptr<Listener>& listener);

    Watchers& _watchers;
    std::map<std::int64_t, std::shared_ptr<Listener>> _listeners;
};

} // namespace tendrio::server
