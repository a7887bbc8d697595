/*
 * Runs the server's core inside the test process and gives each named device a transport with a
 * network that can fail. Device::Connect puts a Wire between the core and the client, and
 * SetNetwork mutes or closes the two ends to act out an outage. TakeDown and BringBack do this for
 * the known devices and also set the state in which new ones begin. Room access goes past the
 * transport, straight to the core.
 */
#include "tests/support/cloud/TestCloud.h"

#include "platform/async/Waits.h"

namespace tendrio {
namespace {

using protocol::Link;

/// One direction of a connection, which can be cut without either side being told.
class Wire final : public Link {
public:
    // Without a target it swallows what it is sent, which is how a server that cannot be reached
    // looks to the client.
    explicit Wire(std::shared_ptr<Link> target = nullptr) : _target(std::move(target)) {}

    void Send(std::string message) override {
        if (_target && !isMuted) _target->Send(std::move(message));
    }
    void Close() override {
        // The target is cleared before it is closed, so a Close that comes back through this wire,
        // or a second one, finds nothing left to do.
        if (_target && !isMuted) std::exchange(_target, nullptr)->Close();
    }

    // Holds back Close as well as messages. The target is kept, so the wire can be unmuted and
    // closed properly later.
    bool isMuted = false;

private:
    std::shared_ptr<Link> _target;
};

Task<HttpResponse> AnswerProbe(TestCloud::Network network, float timeoutSeconds, CancellationToken token) {
    // A silent network uses up the whole timeout before the probe fails, while a network that is
    // down fails it without that wait.
    co_await DelayRealtime(network == TestCloud::Network::Silent ? timeoutSeconds : 0, token);
    if (network == TestCloud::Network::Up) co_return HttpResponse{.result = HttpResult::Success, .status = 204};
    co_return HttpResponse{.result = HttpResult::ConnectionError, .error = "The server cannot be reached"};
}

} // namespace

class TestCloud::Device final : public cloud::Transport {
public:
    Device(server::Core& core, Network network) : _core(core), _network(network) {}

    std::shared_ptr<Link> Connect(protocol::Channel channel, std::shared_ptr<Link> client) override {
        const auto toClient = std::make_shared<Wire>(std::move(client));
        const auto toServer = _network == Network::Up ? _core.Connect(channel, toClient) : std::make_shared<Wire>();
        _connections.push_back({toClient, toServer});
        // The refusal reaches the client's link before Connect has returned.
        if (_network == Network::Down) toClient->Close();
        return toServer;
    }

    Task<HttpResponse> Probe(std::chrono::milliseconds timeout, CancellationToken token) override {
        return AnswerProbe(_network, std::chrono::duration<float>(timeout).count(), std::move(token));
    }

    void StopHearing() {
        for (const Connection& connection : _connections) connection.toClient->isMuted = true;
    }

    /// Any change ends the connections that there are; only a silent network keeps that from the device.
    void SetNetwork(Network network) {
        // Setting the same state again leaves the connections alone.
        if (std::exchange(_network, network) == network) return;
        // The client ends are muted first, so nothing that the server sends while it closes its
        // ends slips through to the device.
        StopHearing();
        for (const Connection& connection : _connections) connection.toServer->Close();
        // The muted connections stay in the list here. A later change, say from Silent to Up, gets
        // past this line and only then tells the client that they have ended.
        if (network == Network::Silent) return;
        // The list is emptied before the closing starts. A client that reconnects from within
        // Close thus adds to a new list, not to the one being walked.
        for (const Connection& connection : std::exchange(_connections, {})) {
            connection.toClient->isMuted = false;
            connection.toClient->Close();
        }
    }

private:
    struct Connection {
        std::shared_ptr<Wire> toClient;
        std::shared_ptr<Link> toServer;
    };

    server::Core& _core;
    Network _network;
    std::vector<Connection> _connections;
};

TestCloud::TestCloud(const std::filesystem::path& seedFolder)
    : _core({.database = ":memory:", .seedFolder = seedFolder, .readerThreads = 0}) {}

TestCloud::~TestCloud() {
    // Leaves the devices down, so a client that still holds its Device cannot reach _core through
    // Connect once that is gone.
    TakeDown();
}

cloud::Settings TestCloud::SettingsFor(const std::string& device) {
    return {_folder.Path() / device, "test", DeviceNamed(device)};
}

std::unique_ptr<cloud::Client> TestCloud::NewClient(const std::string& device) {
    return std::make_unique<cloud::Client>(SettingsFor(device));
}

void TestCloud::TakeDown() {
    // A device first named during the outage must start without a network too.
    _networkOfNewDevices = Network::Down;
    // A server that dies tells nobody of the others' on-disconnect writes.
    for (const auto& [name, device] : _devices) device->StopHearing();
    for (const auto& [name, device] : _devices) device->SetNetwork(Network::Down);
}

void TestCloud::BringBack() {
    _networkOfNewDevices = Network::Up;
    for (const auto& [name, device] : _devices) device->SetNetwork(Network::Up);
}

void TestCloud::SetNetwork(const std::string& device, Network network) {
    DeviceNamed(device)->SetNetwork(network);
}

void TestCloud::SetRemoteConfig(std::string_view json) {
    Operator().SetRemoteConfig(JsonReader::FromText(json, "the test's remote configuration"));
}

protocol::Value TestCloud::RoomNode(std::string_view path) {
    return _core.AllRooms().Get(server::RoomPath::Parse(path));
}

void TestCloud::SetRoomNode(std::string_view path, protocol::Value value) {
    _core.AllRooms().Overwrite(server::RoomPath::Parse(path), std::move(value));
}

const std::shared_ptr<TestCloud::Device>& TestCloud::DeviceNamed(const std::string& name) {
    // The first use of a name creates the device. The returned reference stays valid as others are
    // added, since a map does not move its entries.
    std::shared_ptr<Device>& device = _devices[name];
    if (!device) device = std::make_shared<Device>(_core, _networkOfNewDevices);
    return device;
}

} // namespace tendrio
