/*
 * Starts the ad provider, counts displayed ads in a saved record and switches the sound around a
 * playback. Dependencies have to be injected before Initialize, which lets the two ad properties
 * subscribe only if the provider started. Counting depends separately on PrepareBackendState,
 * which ties the record to the save "ads".
 */
#include "app/ads/AdsService.h"

#include "app/analytics/AdjustService.h"
#include "app/analytics/AnalyticsService.h"
#include "app/data/saves/SaveService.h"
#include "app/presentation/shared/UnifiedUIService.h"
#include "app/shop/inventory/InventoryService.h"
#include "app/shop/items/ItemsService.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/audio/AudioEngine.h"

namespace tendrio::app {

void AdsService::BindDependencies() {
    DependencyLocator::BindBehaviour(this);
}

void AdsService::InjectDependencies() {
    _analytics = DependencyLocator::Resolve<AnalyticsService>();
    _adjust = DependencyLocator::Resolve<AdjustService>();
    _save = DependencyLocator::Resolve<SaveService>();
    _items = DependencyLocator::Resolve<ItemsService>();
    _inventory = DependencyLocator::Resolve<InventoryService>();
    _unifiedUI = DependencyLocator::Resolve<UnifiedUIService>();
}

Task<> AdsService::Initialize(CancellationToken cancellation) {
    const auto started = co_await Provider->Initialize(cancellation);
    if (started.IsError()) {
        Log::Error("Ads Init Failed: {0}", started.Error().ToString());
        _analytics->SendAdsUnavailableEvent(started.Error().Code, started.Error().Message);
        co_return;
    }
    // Until this point both kinds of ad report themselves unavailable, and after a failed start
    // they stay so.
    _available = true;
    Rewarded.Subscribe();
    Interstitial.Subscribe();
}

bool AdsService::HasNoAdsItem() const {
    return _inventory->Has(_items->Shortcuts().NoAds);
}

void AdsService::TestRewarded() {
    Rewarded.Construct("test", [] { Log::Info("Rewarded"); }).HookPlacementAnalyticsReward().Show();
}

void AdsService::PrepareBackendState() {
    _saveHandler = _save->CreateGlobalHandler(*this, "ads");
    // Progress that is already there, such as a record set by ApplySaveData, is kept; zero
    // counters are made only where there is none.
    if (!_progress) _progress.emplace();
}

void AdsService::CountView(int ProgressData::* counter) {
    if (!_progress) return;
    int& views = *_progress.*counter;
    // The sum is taken in 64 bits, so a counter at 2147483647 stays there instead of overflowing.
    views = SaturatingCast<int>(std::int64_t{views} + 1);
    OnSaveDirty.Invoke();
}

void AdsService::StartPlaybackProcedure() {
    AudioEngine::Instance().SetListenerVolume(0);
}

void AdsService::EndPlaybackProcedure() {
    AudioEngine::Instance().SetListenerVolume(1);
}

} // namespace tendrio::app
