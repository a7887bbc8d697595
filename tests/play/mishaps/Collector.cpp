#include "tests/play/mishaps/Collector.h"

#include <array>
#include <thread>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "app/startup/Level.h"
#include "framework/injection/DependencyLocator.h"
#include "game/core/services/IWalletService.h"
#include "game/core/services/ProviderHooks.h"
#include "game/services/device/PlayerPrefsSaveService.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/cloud/Client.h"
#include "platform/device/Device.h"
#include "platform/host/HeadlessHost.h"
#include "scenes/app/AppScenes.h"
#include "server/Server.h"

namespace tendrio {
namespace {

/// Root would write to a read-only file as to any other.
void ObeyFilePermissions() {
    __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3};
    std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> rights{};
    syscall(SYS_capget, &header, rights.data());
    rights[0].effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
    syscall(SYS_capset, &header, rights.data());
}

/// Game time never runs ahead of the server's.
void StepInRealTime(HeadlessHost& host) {
    std::this_thread::sleep_for(std::chrono::duration<float>(HeadlessHost::FrameSeconds));
    host.Step();
}

void AwaitGame(HeadlessHost& host) {
    // The bound only turns a hang into a failure.
    for (int framesLeft = 3600; !DependencyLocator::TryResolve<app::Level>(); --framesLeft) {
        if (framesLeft == 0) throw std::runtime_error("The game never came up");
        StepInRealTime(host);
    }
}

void Gain(HeadlessHost& host, std::optional<int> gains) {
    constexpr int FramesPerGain = 3;
    const auto wallet = game::FenkWalletHook::Create();
    game::PlayerPrefsSaveService save;
    const int found = static_cast<int>(wallet->Get(game::Currency::Star));
    Log::Info("found runs {}", save.CompletedRuns());
    Log::Info("found stars {}", found);

    int acknowledged = found;
    for (int count = found + 1; !gains || count <= found + *gains; ++count) {
        wallet->Add(game::Currency::Star, 1);
        save.SetCompletedRuns(count);
        host.Step();
        Log::Info("kept {}", count);
        for (int frame = 0; frame < FramesPerGain; ++frame) StepInRealTime(host);
        // Saves leave in order, and none holds two gains.
        const int confirmed = count - static_cast<int>(cloud::Default().Documents().PendingSaveCount());
        if (confirmed > acknowledged) Log::Info("acknowledged {}", acknowledged = confirmed);
    }
}

void Run(const Collector::Plan& plan) {
    Log::SetPrinter({});
    ObeyFilePermissions();
    Device::Open({.dataFolder = plan.dataFolder});
    game::PlayerPrefsSaveService().SetIntroSeen(true);
    const auto embedded = plan.serverUrl ? nullptr : server::Server::Embedded(plan.dataFolder);
    cloud::Configure(embedded ? cloud::Settings::ForEmbedded(plan.dataFolder, embedded->Address())
                              : cloud::Settings::ForUrl(plan.dataFolder, *plan.serverUrl));

    HeadlessHost host;
    host.Start(scenes::InstallApp({}));
    AwaitGame(host);
    Gain(host, plan.gains);
}

} // namespace

Collector::Collector(const Plan& plan) : ChildProcess([&] { Run(plan); }) {}

std::optional<int> Collector::Last(std::string_view words) const {
    std::optional<int> last;
    for (const auto& line : Split(Output(), '\n')) {
        if (line.starts_with(words)) last = ParseInt(Trim(line.substr(words.size())));
    }
    return last;
}

} // namespace tendrio
