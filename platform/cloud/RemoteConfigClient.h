#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/cloud/AuthClient.h"

namespace tendrio::cloud {

class Connection;

/// The parameters that the operator has set, as this player gets them. Fetched values wait until they are activated;
/// both are kept on the device, and are there from the start of the next launch.
class RemoteConfigClient : public Tracked {
public:
    explicit RemoteConfigClient(Connection& connection) : _connection(connection) {}

    /// Asks the server, unless the last fetch is younger than `maxAge`.
    Task<> Fetch(std::chrono::milliseconds maxAge);
    /// Tells whether that changed any value.
    Task<bool> Activate();
    /// The activated values by key, each the JSON text `{"group": ..., "value": ...}`.
    std::map<std::string, std::string> Values() const;

private:
    friend class Client;

    void UsePlayer(const std::filesystem::path& folder, const std::optional<User>& user);

    Connection& _connection;
    std::filesystem::path _file;
    /// "fetchedAt", "fetched" and "activated".
    Value _state;
};

} // namespace tendrio::cloud
