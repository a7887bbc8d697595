#pragma once

#include <optional>
#include <string>

#include "framework/core/Response.h"
#include "framework/core/signals/SignalEvent.h"

/// What the ads service asks of an ad network, and what the network tells it.
namespace tendrio::app {

/// Why the provider failed to start.
struct AdsProviderUnavailableReport {
    int Code = 0;
    std::string Message;

    std::string ToString() const;
    bool operator==(const AdsProviderUnavailableReport&) const = default;
};

struct AdsProviderAdInfoReport {
    std::string Placement;
    std::string Network;

    std::string ToString() const;
    bool operator==(const AdsProviderAdInfoReport&) const = default;
};

/// Why an ad failed to load or to display.
struct AdsProviderAdErrorReport {
    int Code = 0;
    std::string Message;

    std::string ToString() const;
    bool operator==(const AdsProviderAdErrorReport&) const = default;
};

struct AdsProviderAdRevenueReport {
    AdsProviderAdInfoReport Info;
    /// In US dollars.
    std::optional<double> Revenue;

    std::string ToString() const;
    bool operator==(const AdsProviderAdRevenueReport&) const = default;
};

/// One ad unit. Every Show ends in OnClosed or OnDisplayFailed.
class IUnitAdsProvider {
public:
    virtual ~IUnitAdsProvider() = default;

    /// Whether an ad is loaded.
    virtual bool IsAvailable() const = 0;
    virtual void Show(const std::string& placement) = 0;

    SignalEvent<AdsProviderAdInfoReport> OnClosed, OnDisplayed;
    SignalEvent<AdsProviderAdErrorReport> OnDisplayFailed, OnLoadFailed;
    SignalEvent<AdsProviderAdRevenueReport> OnRevenue;
};

class IRewardedAdsProvider : public IUnitAdsProvider {
public:
    /// The viewer earned the reward. It comes before OnClosed.
    SignalEvent<AdsProviderAdInfoReport> OnRewarded;
};

class IInterstitialAdsProvider : public IUnitAdsProvider {};

class IAdsProvider {
public:
    virtual ~IAdsProvider() = default;

    virtual IRewardedAdsProvider& Rewarded() = 0;
    virtual IInterstitialAdsProvider& Interstitial() = 0;
    virtual Task<Response<AdsProviderUnavailableReport>> Initialize(CancellationToken cancellation) = 0;
    virtual void ShowDebugger() = 0;
};

} // namespace tendrio::app
