#pragma once

#include <filesystem>
#include <memory>

#include "platform/base/FaultPoint.h"
#include "server/Core.h"
#include "server/net/Listener.h"

namespace tendrio::server {

/// A running server, on threads of its own. Destroying it closes every connection and finishes the writes under way.
class Server {
public:
    /// Throws a `std::exception` that says in one line what is wrong.
    Server(const CoreOptions& core, const ListenerOptions& listener) : _core(core), _listener(_core, listener) {}
    ~Server() {
        _core.BeginStopping();
        FaultPoint::Reach("the server stopping, its connections still open");
    }

    /// The one inside the game: on a free port of loopback, with SQLite in the game's data folder. What it finds wrong
    /// there, and a failure to start, are also posted as notices for the player.
    static std::unique_ptr<Server> Embedded(const std::filesystem::path& dataFolder);

    const protocol::ServerAddress& Address() const { return _listener.Address(); }
    Operator AsOperator() { return _core.AsOperator(); }

private:
    Core _core;
    Listener _listener;
};

} // namespace tendrio::server
