/*
 * Turns a request for an ad into one playback with one outcome, and turns the unit's signals into
 * analytics events, revenue reports and view counts. Subscribe attaches the lasting listeners; the
 * service calls it once its provider has started. Show then checks availability and hands over to
 * Play, which waits for the ad to close or to fail. The rewarded path also keeps a pending
 * callback and a list of analytics rewards on the property, so both outlive the request handle
 * that filled them.
 */
#include "app/ads/AdProperties.h"

#include "app/ads/AdsService.h"
#include "app/analytics/AdjustService.h"
#include "app/analytics/AnalyticsService.h"
#include "app/presentation/shared/UnifiedUIService.h"
#include "app/shop/items/ItemBundle.h"
#include "platform/scene/Application.h"

namespace tendrio::app {

using ConstructHandle = RewardedProperty::ConstructHandle;

void AdProperty::Watch(IUnitAdsProvider& unit, std::string unitName) {
    // Only the latest error is kept. Show reports it as the reason when it finds no ad.
    unit.OnLoadFailed.Register([this](const AdsProviderAdErrorReport& error) { _lastLoadError = error; });
    // The listener outlives this call, so it holds its own copy of the unit's name.
    unit.OnRevenue.Register([this, unitName](const AdsProviderAdRevenueReport& report) {
        _service._adjust->SendAdEvent(report.Info.Placement, report.Info.Network, unitName, report.Revenue);
    });
}

// Whichever signal comes first, display failure or close, settles the outcome. The listeners and
// the mute are locals of the coroutine, so they end with it on every way out, cancellation
// included.
Task<AdProperty::Outcome> AdProperty::Play(IUnitAdsProvider* unit, std::string placement,
                                           FailureHandler onDisplayFailed) {
    const CompletionSource<Outcome> ended;
    const auto failures = unit->OnDisplayFailed.Listen([ended, onDisplayFailed](const AdsProviderAdErrorReport& error) {
        // The failure is reported before the result is set, so the report is out before the
        // waiting caller goes on.
        onDisplayFailed(error);
        ended.TrySetResult(LocalGameError::AdsUnavailable);
    });
    const auto closings = unit->OnClosed.Listen([ended](const AdsProviderAdInfoReport&) { ended.TrySetResult(true); });
    const AdsService::PlaybackProcedureHandle muted;
    // The listeners must already be in place here, or an answer given within the call itself would
    // be missed.
    unit->Show(placement);
    // The exit token ends the wait when the app quits while an ad is still open.
    co_return co_await AsyncExtensions::Await(ended, Application::Get().ExitToken());
}

ConstructHandle::ConstructHandle(AdsService& service, std::string placement, std::function<void()> callback)
    : Placement(std::move(placement)), Callback(std::move(callback)), _property(service.Rewarded) {
    // The list is emptied on construction and not in Show, so that the hooks called in between add
    // to an empty list.
    _property->_bundles.clear();
}

// The reward goes into the property's list and the handle stays unchanged, which lets hooks be
// const and chain on a temporary.
const ConstructHandle& ConstructHandle::Hook(RewardBundle reward) const {
    _property->_bundles.push_back(std::move(reward));
    return *this;
}

const ConstructHandle& ConstructHandle::HookAnalyticsReward(const std::vector<ItemBundle>& bundles,
                                                            int multiplier) const {
    for (const ItemBundle& bundle : bundles) HookAnalyticsReward(bundle, multiplier);
    return *this;
}

// The multiplier affects only what analytics reports. What the player gets is up to the callback.
const ConstructHandle& ConstructHandle::HookAnalyticsReward(const ItemBundle& bundle, int multiplier) const {
    return Hook(RewardBundle::From(bundle * multiplier));
}

const ConstructHandle& ConstructHandle::HookAnalyticsReward(const ItemDefinition& item, std::int64_t count) const {
    return HookAnalyticsReward(ItemBundle(item, count));
}

// Takes a bare name where no item definition exists. HookPlacementAnalyticsReward passes the
// placement through here.
const ConstructHandle& ConstructHandle::HookAnalyticsReward(std::string item) const {
    return Hook(RewardBundle::For(std::move(item)));
}

// An empty list is logged but does not stop the ad; its events then carry no reward parameters.
// The handle is copied into the property's coroutine, so a temporary one may be gone before the ad
// ends.
Task<AdProperty::Outcome> ConstructHandle::Show() const {
    if (_property->_bundles.empty()) Log::Error("No Analytics Rewards Defined");
    return _property->Show(*this);
}

IRewardedAdsProvider& RewardedProperty::Unit() const {
    return _service.Provider->Rewarded();
}

bool RewardedProperty::IsAvailable() const {
    // The service is asked first, so the unit is not consulted before the provider has started.
    return _service.Available() && Unit().IsAvailable();
}

ConstructHandle RewardedProperty::Construct(std::string placement, std::function<void()> callback) {
    return {_service, std::move(placement), std::move(callback)};
}

// Must run once: a second call would add a second set of listeners, and each view would count
// twice.
void RewardedProperty::Subscribe() {
    Unit().OnRewarded.Register({*this, &RewardedProperty::GrantReward});
    Unit().OnClosed.Register([this](const AdsProviderAdInfoReport& ad) {
        _service._analytics->SendRewardedAdCompleteEvent(ad.Placement, ad.Network, _bundles);
    });
    Unit().OnDisplayed.Register([this](const AdsProviderAdInfoReport& ad) {
        _service.CountView(&AdsProgressData::RewardedViews);
        _service._analytics->SendRewardedAdImpressionEvent(ad.Placement, ad.Network, _bundles);
    });
    Watch(Unit(), "rewarded");
}

void RewardedProperty::GrantReward(const AdsProviderAdInfoReport&) {
    // The callback is taken out before it runs. A repeated reward signal then finds none and
    // grants nothing, and a callback that starts another request does not get its new callback
    // erased afterwards.
    const auto grant = std::exchange(_rewardCallback, nullptr);
    if (!grant) return Log::Error("No Rewarded Action Defined For Rewarded Video Playback");
    grant();
}

Task<AdProperty::Outcome> RewardedProperty::Show(ConstructHandle handle) {
    if (Skip) {
        handle.Callback();
        co_return true;
    }
    const Handle analytics = _service._analytics;
    const std::string placement = handle.Placement;
    // Sent before the availability check, so clicks that find no ad are counted too.
    analytics->SendRewardedAdClickEvent(placement, _bundles);
    if (!IsAvailable()) {
        _service._unifiedUI->InfoPopup->Construct().SetError(LocalGameError::AdsUnavailable).Show();
        // If no load has failed yet, for example because the provider never started, this sends
        // code -1 with "No ad loaded".
        analytics->SendRewardedAdUnavailableEvent(LastLoadError().Code, LastLoadError().Message, placement);
        co_return LocalGameError::AdsUnavailable;
    }
    // Stored only once an ad is there, so a refused request leaves no callback behind. It has to
    // precede Play, since the reward signal comes while Play is waiting.
    _rewardCallback = handle.Callback;
    co_return co_await Play(&Unit(), placement, [analytics, placement](const AdsProviderAdErrorReport& error) {
        Log::Error("Rewarded Video Display Failed, Code: {0}, Description: {1}", error.Code, error.Message);
        analytics->SendRewardedAdUnavailableEvent(error.Code, error.Message, placement);
    });
}

IInterstitialAdsProvider& InterstitialProperty::Unit() const {
    return _service.Provider->Interstitial();
}

bool InterstitialProperty::IsAvailable() const {
    return _service.Available() && !_service.HasNoAdsItem() && Unit().IsAvailable();
}

void InterstitialProperty::Subscribe() {
    Unit().OnClosed.Register([this](const AdsProviderAdInfoReport& ad) {
        _service._analytics->SendInterstitialAdCompleteEvent(ad.Placement, ad.Network);
    });
    Unit().OnDisplayed.Register([this](const AdsProviderAdInfoReport& ad) {
        _service.CountView(&AdsProgressData::InterstitialViews);
        _service._analytics->SendInterstitialAdImpressionEvent(ad.Placement, ad.Network);
    });
    // Revenue reports are grouped by this spelling.
    Watch(Unit(), "interstital");
}

Task<AdProperty::Outcome> InterstitialProperty::Show(std::string placement) {
    const Handle analytics = _service._analytics;
    // Unlike the rewarded path, this raises no popup; the caller learns of it from the outcome
    // alone.
    if (!IsAvailable()) {
        analytics->SendInterstitialAdUnavailableEvent(LastLoadError().Code, LastLoadError().Message, placement);
        co_return LocalGameError::AdsUnavailable;
    }
    co_return co_await Play(&Unit(), placement, [analytics, placement](const AdsProviderAdErrorReport& error) {
        Log::Error("Interstitial Display Failed, Code: {0}, Description: {1}", error.Code, error.Message);
        analytics->SendInterstitialAdUnavailableEvent(error.Code, error.Message, placement);
    });
}

} // namespace tendrio::app
