#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/base/ProcessState.h"

namespace tendrio::game {

class IAdsService;
class IAnalyticsService;
class IRemoteTuning;
class IShopService;
class IWalletService;

/// How the app layer hands a service to the game, which must not know it. The app sets the provider before the first
/// scene loads; the provider decides whether each call makes a new object or shares one.
template <class Service>
class ProviderHook {
public:
    using Factory = std::function<std::shared_ptr<Service>()>;

    static void SetProvider(Factory provider) { ProcessState<ProviderHook>()._provider = std::move(provider); }

    /// Null while no provider is installed.
    static std::shared_ptr<Service> Create() {
        const Factory& provider = ProcessState<ProviderHook>()._provider;
        return provider ? provider() : nullptr;
    }

private:
    Factory _provider;
};

using FenkAnalyticsHook = ProviderHook<IAnalyticsService>;
using FenkAdsHook = ProviderHook<IAdsService>;
using FenkRemoteTuningHook = ProviderHook<IRemoteTuning>;
using FenkShopHook = ProviderHook<IShopService>;
using FenkWalletHook = ProviderHook<IWalletService>;

} // namespace tendrio::game
