#pragma once

#include "app/ads/AdLoadContext.h"
#include "app/ads/IAdsProvider.h"
#include "app/data/RuntimePlatformData.h"
#include "platform/sdk/ads/IAdMediation.h"

namespace tendrio::app {

/// Drives one unit of the mediation: it keeps an ad loaded, and turns the callbacks into the unit's signals.
template <class Interface>
class MaxUnitAdsProvider : public Interface, public Tracked {
public:
    explicit MaxUnitAdsProvider(IAdMediation& sdk) : _sdk(sdk) {}

    /// Empty where the platform has no such ads.
    RuntimePlatformData<std::string> ID;

    void Initialize();
    bool IsAvailable() const override;
    void Show(const std::string& placement) override;

private:
    static constexpr bool IsRewarded = std::same_as<Interface, IRewardedAdsProvider>;
    static constexpr AdFormat Format = IsRewarded ? AdFormat::Rewarded : AdFormat::Interstitial;

    void ForwardCallbacks();
    void KeepLoaded();

    IAdMediation& _sdk;
    std::optional<AdLoadContext> _loadContext;
};

using MaxRewardedAdsProvider = MaxUnitAdsProvider<IRewardedAdsProvider>;
using MaxInterstitialAdsProvider = MaxUnitAdsProvider<IInterstitialAdsProvider>;

/// The ads provider on top of ad mediation, with one unit of each kind.
class MaxAdsProvider : public IAdsProvider, public Tracked {
public:
    explicit MaxAdsProvider(IAdMediation& sdk) : _sdk(sdk), _rewarded(sdk), _interstitial(sdk) {}

    MaxRewardedAdsProvider& Rewarded() override { return _rewarded; }
    MaxInterstitialAdsProvider& Interstitial() override { return _interstitial; }
    /// Waits for as long as the mediation does not answer.
    Task<Response<AdsProviderUnavailableReport>> Initialize(CancellationToken cancellation) override;
    void ShowDebugger() override { _sdk.ShowMediationDebugger(); }

private:
    Task<MediationConfiguration> InitializeSDK(CancellationToken cancellation);

    IAdMediation& _sdk;
    MaxRewardedAdsProvider _rewarded;
    MaxInterstitialAdsProvider _interstitial;
};

} // namespace tendrio::app
