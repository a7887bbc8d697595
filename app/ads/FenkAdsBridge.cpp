/*
 * Answers the game's requests for ads by passing them to the AdsService, and turns outcomes and
 * exceptions into the plain answers the game expects. The service is looked up anew for each
 * request, so it may appear or vanish between calls. Shows run as coroutines that nobody awaits,
 * and they report through onFinished.
 */
#include "app/ads/FenkAdsBridge.h"

#include "app/ads/AdsService.h"
#include "framework/injection/DependencyLocator.h"
#include "game/core/services/ProviderHooks.h"

namespace tendrio::app {
namespace {

AdsService* Service() {
    return DependencyLocator::TryResolve<AdsService>();
}

// The member pointer lets one check serve both kinds of ad. An exception counts as not ready.
template <class Property>
bool IsReady(std::string_view kind, Property AdsService::* property) {
    try {
        return Service() && (Service()->*property).IsAvailable();
    } catch (...) {
        Log::Warning("[FenkAdsBridge] {} availability check failed: {}", kind, MessageOf());
        return false;
    }
}

/// False when the show threw. A cancellation passes on: the app is quitting, and the game needs no answer.
Task<bool> Survive(Task<AdProperty::Outcome> show) {
    try {
        // The outcome itself is dropped: a show that ends in AdsUnavailable still counts as
        // survived.
        co_await show;
        co_return true;
    } catch (const std::exception&) {
        if (IsCancellation()) throw;
        Log::Exception();
        co_return false;
    }
}

Task<> Play(std::string placement, std::function<void(bool)> onFinished) {
    // Shared, because the reward callback is stored in the ad property and may outlive this
    // coroutine.
    const auto earned = std::make_shared<bool>(false);
    if (AdsService* service = Service()) {
        const auto request = service->Rewarded.Construct(placement, [earned] { *earned = true; });
        // A reward signal followed by a normal close answers true. A display failure without a
        // reward answers false, and so does a show that threw, even after the reward signal.
        if (!co_await Survive(request.HookPlacementAnalyticsReward().Show())) *earned = false;
    }
    if (onFinished) onFinished(*earned);
}

Task<> PlayInterstitial(std::string placement, std::function<void()> onFinished) {
    if (AdsService* service = Service()) co_await Survive(service->Interstitial.Show(placement));
    if (onFinished) onFinished();
}

} // namespace

void FenkAdsBridge::Install() {
    game::FenkAdsHook::SetProvider([] { return std::make_shared<FenkAdsBridge>(); });
}

bool FenkAdsBridge::RewardedReady() const {
    return IsReady("Rewarded", &AdsService::Rewarded);
}

void FenkAdsBridge::ShowRewarded(std::string_view placement, std::function<void(bool)> onFinished) {
    // The coroutine can outlast the caller's text, so it gets its own copy of the placement.
    Play(std::string(placement), std::move(onFinished));
}

bool FenkAdsBridge::InterstitialReady() const {
    return IsReady("Interstitial", &AdsService::Interstitial);
}

void FenkAdsBridge::ShowInterstitial(std::string_view placement, std::function<void()> onFinished) {
    PlayInterstitial(std::string(placement), std::move(onFinished));
}

} // namespace tendrio::app
