/*
 * Wires one cloud client together and keeps it as process state. The account flows from `_auth` to
 * both connections as a secret, and to documents and remote config as the player. A rejected
 * secret flows back from either connection to `_auth`, whose change event runs `UseAccount` again.
 */
#include "platform/cloud/Client.h"

#include "platform/base/ProcessState.h"
#include "platform/base/Strings.h"
#include "platform/cloud/link/SocketTransport.h"

namespace tendrio::cloud {
namespace {

struct Configured {
    std::unique_ptr<Client> client;
};

} // namespace

Settings Settings::ForUrl(std::filesystem::path dataFolder, std::string_view url,
                          std::filesystem::path trustedCertificate) {
    const auto address = protocol::ServerAddress::FromUrl(url);
    // The server's name becomes a folder name, so it is lowercased and loses its colon:
    // "Localhost:8080" becomes "localhost_8080". Each server thereby gets its own account folder.
    return {std::move(dataFolder), ReplaceAll(ToLower(address.HostAndPort()), ":", "_"),
            MakeSocketTransport(address, std::move(trustedCertificate))};
}

Settings Settings::ForEmbedded(std::filesystem::path dataFolder, const protocol::ServerAddress& address) {
    return {std::move(dataFolder), "embedded", MakeSocketTransport(address)};
}

Client::Client(Settings settings)
    : _transport(std::move(settings.transport)),
      _folder(settings.dataFolder / "cloud" / settings.serverName),
      _documentConnection(*_transport, protocol::Channel::Documents),
      _roomConnection(*_transport, protocol::Channel::Rooms),
      _auth(*_transport, _folder),
      _documents(_documentConnection),
      _rooms(_roomConnection),
      _remoteConfig(_documentConnection) {
    _auth._accountChanged.Subscribe(*this, &Client::UseAccount);
    _documentConnection.SecretRejected.Subscribe(_auth, &AuthClient::RefuseCurrentSecret);
    _roomConnection.SecretRejected.Subscribe(_auth, &AuthClient::RefuseCurrentSecret);
    // `_auth` read its stored account while being constructed, before the subscription above, so
    // that account is handed on here.
    UseAccount();
}

Task<HttpResponse> Client::Probe(std::chrono::milliseconds timeout, CancellationToken token) {
    return _transport->Probe(timeout, std::move(token));
}

// Also runs after the account is forgotten; the secret and the user are then both empty.
void Client::UseAccount() {
    _documentConnection.SetSecret(_auth._secret);
    _roomConnection.SetSecret(_auth._secret);
    _documents.UsePlayer(_folder, _auth.CurrentUser());
    _remoteConfig.UsePlayer(_folder, _auth.CurrentUser());
}

Client& Configure(Settings settings) {
    std::unique_ptr<Client>& client = ProcessState<Configured>().client;
    // Destroys the old client before the new one is built, so the two never overlap on one folder.
    // References to the old client end here.
    client.reset();
    client = std::make_unique<Client>(std::move(settings));
    return *client;
}

bool IsConfigured() {
    return ProcessState<Configured>().client != nullptr;
}

Client& Default() {
    if (!IsConfigured()) throw CloudError(ErrorCode::Unavailable, "the game runs without a server");
    return *ProcessState<Configured>().client;
}

// Swallows only `CloudError`; other exceptions still reach whoever awaits this.
Task<> IgnoreFailure(Task<> call) {
    try {
        co_await call;
    } catch (const CloudError&) {
        // As asked.
    }
}

} // namespace tendrio::cloud
