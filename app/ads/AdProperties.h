#pragma once

#include <functional>
#include <vector>

#include "app/ads/IAdsProvider.h"
#include "app/analytics/AnalyticsTypes.h"
#include "app/config/LocalGameError.h"

/// The two kinds of ad as the rest of the app sees them: `ads.Rewarded` and `ads.Interstitial`.
namespace tendrio::app {

class AdsService;
class ItemDefinition;

/// What the kinds share: the playback of one ad, and the memory of why none could be loaded.
class AdProperty : public Tracked {
public:
    using Outcome = Response<LocalGameError>;

    /// A later successful load does not clear it.
    const AdsProviderAdErrorReport& LastLoadError() const { return _lastLoadError; }

protected:
    using FailureHandler = std::function<void(const AdsProviderAdErrorReport&)>;

    explicit AdProperty(AdsService& service) : _service(service) {}
    ~AdProperty() = default;

    /// Follows the unit's load errors, and reports its revenue under `unitName`.
    void Watch(IUnitAdsProvider& unit, std::string unitName);
    /// Shows the unit's ad with the app muted, until it closes or fails.
    Task<Outcome> Play(IUnitAdsProvider* unit, std::string placement, FailureHandler onDisplayFailed);

    AdsService& _service;

private:
    AdsProviderAdErrorReport _lastLoadError{-1, "No ad loaded"};
};

class RewardedProperty : public AdProperty {
public:
    /// One request: `ads.Rewarded.Construct("revive", grant).HookPlacementAnalyticsReward().Show()`. All requests share
    /// one list of analytics rewards, which a new request empties.
    class ConstructHandle {
    public:
        ConstructHandle(AdsService& service, std::string placement, std::function<void()> callback);

        const ConstructHandle& HookAnalyticsReward(const std::vector<ItemBundle>& bundles, int multiplier = 1) const;
        const ConstructHandle& HookAnalyticsReward(const ItemBundle& bundle, int multiplier = 1) const;
        const ConstructHandle& HookAnalyticsReward(const ItemDefinition& item, std::int64_t count) const;
        const ConstructHandle& HookAnalyticsReward(std::string item) const;
        const ConstructHandle& HookPlacementAnalyticsReward() const { return HookAnalyticsReward(Placement); }
        Task<Outcome> Show() const;

        std::string Placement;
        /// Grants the reward.
        std::function<void()> Callback;

    private:
        const ConstructHandle& Hook(RewardBundle reward) const;

        Handle<RewardedProperty> _property;
    };

    explicit RewardedProperty(AdsService& service) : AdProperty(service) {}

    /// For the debug menu: rewards come at once, with no ad and no report.
    bool Skip = false;

    bool IsAvailable() const;
    ConstructHandle Construct(std::string placement, std::function<void()> callback);
    /// Succeeds when the ad closes, whether or not it paid: the callback has run by then if it did.
    Task<Outcome> Show(ConstructHandle handle);

private:
    friend class AdsService;

    IRewardedAdsProvider& Unit() const;
    void Subscribe();
    void GrantReward(const AdsProviderAdInfoReport& info);

    std::function<void()> _rewardCallback;
    std::vector<RewardBundle> _bundles;
};

class InterstitialProperty : public AdProperty {
public:
    explicit InterstitialProperty(AdsService& service) : AdProperty(service) {}

    /// Never while the player owns the no-ads item.
    bool IsAvailable() const;
    Task<Outcome> Show(std::string placement);

private:
    friend class AdsService;

    IInterstitialAdsProvider& Unit() const;
    void Subscribe();
};

} // namespace tendrio::app
