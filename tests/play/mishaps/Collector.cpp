#include "tests/play/mishaps/Collector.h"

#include <array>
#include <thread>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "app/shop/inventory/InventoryService.h"
#include "app/shop/items/ItemsService.h"
#include "app/shop/purchases/ShopService.h"
#include "app/startup/Level.h"
#include "framework/injection/DependencyLocator.h"
#include "game/core/services/IWalletService.h"
#include "game/core/services/ProviderHooks.h"
#include "game/services/device/PlayerPrefsSaveService.h"
#include "game/ui/competition/skins/CustomizeView.h"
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

/// A skin for stars as the skins card buys it, and the no-ads pack for gems as the shop sells it, in turn. Stars and
/// gems are the server's to keep, and skins the device's.
void Shop(HeadlessHost& host, std::optional<int> purchases) {
    constexpr int FramesPerPurchase = 3;
    const auto wallet = game::FenkWalletHook::Create();
    game::PlayerPrefsSaveService save;
    auto& shop = DependencyLocator::Resolve<app::ShopService>();
    const auto& items = DependencyLocator::Resolve<app::ItemsService>().Shortcuts();
    const auto& inventory = DependencyLocator::Resolve<app::InventoryService>();
    const auto skins = [&] {
        return std::ranges::count_if(game::AllTendrioColors, [&](auto c) { return save.IsSkinUnlocked(c); });
    };
    const auto packs = [&] { return shop.Progress().InGamePurchaseCount; };
    Log::Info("found stars {}", wallet->Get(game::Currency::Star));
    Log::Info("found gems {}", wallet->Get(game::Currency::Gem));
    Log::Info("found skins {}", skins());
    Log::Info("found packs {}", packs());
    Log::Info("found tokens {}", inventory.Count(items.NoAds));

    for (int count = 0; !purchases || count < *purchases; ++count) {
        const auto locked =
            std::ranges::find_if(game::AllTendrioColors, [&](auto c) { return !save.IsSkinUnlocked(c); });
        if (count % 2 == 0 && locked != game::AllTendrioColors.end()) {
            if (wallet->TrySpend(game::Currency::Star, game::CustomizeView::SkinUnlockCost)) save.UnlockSkin(*locked);
        } else {
            (void)shop.Purchase(*shop.NoAdsPack()).SetSource("kills").Perform();
        }
        host.Step();
        Log::Info("bought skins {}", skins());
        Log::Info("bought packs {}", packs());
        for (int frame = 0; frame < FramesPerPurchase; ++frame) StepInRealTime(host);
        if (cloud::Default().Documents().PendingSaveCount() > 0) continue;
        Log::Info("acknowledged skins {}", skins());
        Log::Info("acknowledged packs {}", packs());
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
    if (plan.shopping != Collector::Shopping::No) {
        const auto wallet = game::FenkWalletHook::Create();
        if (plan.shopping == Collector::Shopping::Funded) {
            wallet->Add(game::Currency::Star, Collector::Funds);
            wallet->Add(game::Currency::Gem, Collector::Funds);
            for (int frame = 0; frame < 3 || cloud::Default().Documents().PendingSaveCount() > 0; ++frame)
                StepInRealTime(host);
        }
        return Shop(host, plan.gains);
    }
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
