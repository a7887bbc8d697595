#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/base/Files.h"
#include "platform/cloud/Client.h"
#include "server/Core.h"

namespace tendrio {

/// The real server without its sockets, for tests on the hand-driven clock: a request is served as it is sent, and its
/// answer comes with the next frame. It starts with the game's own configuration documents.
///
/// Devices are named. Each has its own data folder, and so its own account, cache and saves, which outlast its client.
/// Make this before the host, so that it also outlasts a restart of the engine.
///
///     TestCloud cloud;
///     HeadlessHost host;
///     cloud.Configure();                              // the game's own client
///     const auto rival = cloud.NewClient("rival");    // a second player
///     host.Await(rival->Auth().SignInAnonymously());
class TestCloud {
public:
    static constexpr const char* MainDevice = "main";

    enum class Network {
        Up,
        Down,   ///< Connections end, and new ones are refused.
        Silent, ///< The server gives the device up, and the device is told nothing: its calls time out.
    };

    explicit TestCloud(const std::filesystem::path& seedFolder = ContentPath("server"));
    ~TestCloud();

    cloud::Settings SettingsFor(const std::string& device = MainDevice);
    /// Makes the process's client, the one behind `cloud::Default()`.
    cloud::Client& Configure(const std::string& device = MainDevice) { return cloud::Configure(SettingsFor(device)); }
    /// A client of its own. Destroying it is that game's process dying.
    std::unique_ptr<cloud::Client> NewClient(const std::string& device);

    /// For all devices at once. Documents and rooms are still there afterwards, and on-disconnect writes have run.
    void TakeDown();
    void BringBack();
    void SetNetwork(const std::string& device, Network network);

    /// Reads and writes any document, and the remote configuration, at once and past the rules.
    server::Operator Operator() { return _core.AsOperator(); }
    /// In the format of `remote_config.json`.
    void SetRemoteConfig(std::string_view json);
    /// The same freedom in rooms.
    protocol::Value RoomNode(std::string_view path);
    void SetRoomNode(std::string_view path, protocol::Value value);

private:
    class Device;

    const std::shared_ptr<Device>& DeviceNamed(const std::string& name);

    TemporaryFolder _folder;
    server::Core _core;
    std::map<std::string, std::shared_ptr<Device>> _devices;
    Network _networkOfNewDevices = Network::Up;
};

} // namespace tendrio
