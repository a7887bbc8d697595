#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/cloud/AuthClient.h"
#include "platform/cloud/DocumentClient.h"
#include "platform/cloud/RemoteConfigClient.h"
#include "platform/cloud/RoomClient.h"
#include "platform/cloud/link/Connection.h"
#include "platform/cloud/link/Transport.h"
#include "protocol/ServerAddress.h"

namespace tendrio::cloud {

struct Settings {
    std::filesystem::path dataFolder;
    /// Account, cache and saves are kept per server, under this name.
    std::string serverName;
    std::shared_ptr<Transport> transport;

    /// Over sockets, named after the host and port. `trustedCertificate` stands in for the system's authorities.
    /// Throws a `std::exception` of one line for a bad URL or certificate file.
    static Settings ForUrl(std::filesystem::path dataFolder, std::string_view url,
                           std::filesystem::path trustedCertificate = {});
    /// For the server inside the game, which is the same one whatever port it gets.
    static Settings ForEmbedded(std::filesystem::path dataFolder, const protocol::ServerAddress& address);
};

/// One device's way to one server: its four clients. For the main thread only.
///
/// Every call ends once, in a later frame, with its value or a `CloudError`; no answer within ten seconds is
/// `Unavailable`. Connections are made when needed and mended by themselves. Calls that are still waiting when the
/// client is destroyed end as cancelled.
class Client : public Tracked {
public:
    explicit Client(Settings settings);

    AuthClient& Auth() { return _auth; }
    DocumentClient& Documents() { return _documents; }
    RoomClient& Rooms() { return _rooms; }
    RemoteConfigClient& RemoteConfig() { return _remoteConfig; }
    /// Where the device keeps what is this server's: the account, the cache and the saves.
    const std::filesystem::path& Folder() const { return _folder; }

    /// Asks the server for "/generate_204". It fails only by cancellation: the response tells what went wrong.
    Task<HttpResponse> Probe(std::chrono::milliseconds timeout, CancellationToken token = {});

private:
    void UseAccount();

    std::shared_ptr<Transport> _transport;
    std::filesystem::path _folder;
    Connection _documentConnection;
    Connection _roomConnection;
    AuthClient _auth;
    DocumentClient _documents;
    RoomClient _rooms;
    RemoteConfigClient _remoteConfig;
};

/// Makes the process's client, which lasts until the engine shuts down. `main` or a test calls it before the first
/// scene.
Client& Configure(Settings settings);
bool IsConfigured();
/// Throws `Unavailable` when there is none, as in an offline game.
Client& Default();

/// For a write whose failure nobody needs to hear of; a task that is merely dropped logs it as an error.
Task<> IgnoreFailure(Task<> call);

} // namespace tendrio::cloud
