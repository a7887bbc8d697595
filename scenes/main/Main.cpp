#include <cstdio>
#include <cstdlib>
#include <future>

#include "game/services/device/PlayerPrefsWalletService.h"
#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/cloud/Client.h"
#include "platform/device/DataFolder.h"
#include "platform/device/Device.h"
#include "platform/host/WindowHost.h"
#include "scenes/app/AppScenes.h"
#include "scenes/main/CommandLine.h"
#include "server/Server.h"

namespace tendrio::scenes {
namespace {

using StartingServer = std::shared_future<std::unique_ptr<server::Server>>;

/// The built-in server starts on a thread of its own while the window opens. None when it is not the one to play on.
std::optional<StartingServer> ChooseServer(const CommandLine& line) {
    if (line.offline) return std::nullopt;
    if (line.server) {
        cloud::Configure(cloud::Settings::ForUrl(Device::DataPath(), *line.server, line.trust));
        return std::nullopt;
    }
    return std::async(std::launch::async, server::Server::Embedded, Device::DataPath());
}

/// A built-in server that cannot start, or an account that cannot be read, would cost the player the account if the
/// game signed up anew; on the device alone it costs nothing, and the next start tries again.
bool MustPlayAlone(const std::optional<StartingServer>& embedded) {
    if (embedded) {
        try {
            cloud::Configure(cloud::Settings::ForEmbedded(Device::DataPath(), embedded->get()->Address()));
        } catch (const std::exception& error) {
            Log::Warning("{} The game plays on this device alone.", error.what());
            return true;
        }
    }
    return cloud::IsConfigured() && cloud::Default().Auth().UnreadableAccount();
}

void Play(const CommandLine& line) {
    GameOptions options{
        .tuning = game::LoadTuning(line.tuning.value_or(game::StandardTuningPath())),
        .offline = line.offline,
        .remoteTuning = !line.tuning,
    };
    Device::Open({
        .dataFolder = line.dataFolder ? *line.dataFolder : DataFolder::DefaultPath(),
        .desktop = true,
        .offline = line.offline,
    });
    // Before the host, so that it still serves while the game quits.
    const auto embedded = ChooseServer(line);

    WindowHost host({.size = line.window});
    if (!options.offline && MustPlayAlone(embedded)) {
        options.offline = true;
        Device::SetNetworkReachable(false);
    }
    // What is earned on this device alone joins the player's account when the game next plays with it.
    if (options.offline) game::PlayerPrefsWalletService::SetHoldingForAccount(true);
    host.Start(options.offline ? InstallGame(options) : InstallApp(options));
    host.Run();
}

} // namespace
} // namespace tendrio::scenes

int main(int count, char** arguments) {
    using namespace tendrio;
    try {
        if (const auto line = scenes::CommandLine::Parse(count, arguments)) scenes::Play(*line);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "tendrio: {}\n", error.what());
        ResetProcessState();
        return EXIT_FAILURE;
    }
}
