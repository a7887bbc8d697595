/*
 * Connects the ad mediation to the provider interface. Initialize starts the mediation and waits
 * for its answer, and on success each unit forwards the mediation's callbacks as signals and
 * begins its first load. From then on a unit's reloads are driven by those same callbacks, paced
 * by its AdLoadContext.
 */
#include "app/ads/MaxAdsProvider.h"

#include "platform/base/Log.h"
#include "platform/scene/Application.h"

namespace tendrio::app {
namespace {

AdsProviderAdInfoReport ConvertInfo(const MediatedAd& ad) {
    return {ad.placement, ad.networkName};
}

AdsProviderAdErrorReport ConvertError(const MediationError& error) {
    return {error.code, error.message};
}

AdsProviderAdRevenueReport ConvertRevenue(const MediatedAd& ad) {
    return {ConvertInfo(ad), ad.revenue};
}

template <class From, class To>
void Forward(Event<const From&>& callback, To (*convert)(const From&), SignalEvent<To>& signal) {
    // Shielded, so that a listener's failure does not cost the reload that is subscribed behind this.
    callback.Subscribe(
        signal, [&signal, convert](const From& value) { Log::Exceptions([&] { signal.Invoke(convert(value)); }); });
}

} // namespace

template <class Interface>
void MaxUnitAdsProvider<Interface>::Initialize() {
    // A unit without an ID subscribes to nothing and loads nothing, so it stays unavailable while
    // the other unit can still work.
    if (ID.Value().empty()) {
        return Log::Warning("[MaxAdsProvider] {} Ad Unit ID is empty for the current platform!",
                            IsRewarded ? "Rewarded" : "Interstitial");
    }
    // The order matters: listeners of the signals are served before the reload is scheduled, and
    // the first load begins only when everything is subscribed.
    ForwardCallbacks();
    KeepLoaded();
}

template <class Interface>
void MaxUnitAdsProvider<Interface>::ForwardCallbacks() {
    AdCallbacks& callbacks = _sdk.Callbacks(Format);
    Forward(callbacks.Hidden, ConvertInfo, this->OnClosed);
    // OnRewarded exists only in the rewarded interface, so this line must not be compiled for
    // interstitials.
    if constexpr (IsRewarded) Forward(callbacks.RewardReceived, ConvertInfo, this->OnRewarded);
    Forward(callbacks.Displayed, ConvertInfo, this->OnDisplayed);
    Forward(callbacks.DisplayFailed, ConvertError, this->OnDisplayFailed);
    Forward(callbacks.RevenuePaid, ConvertRevenue, this->OnRevenue);
    Forward(callbacks.LoadFailed, ConvertError, this->OnLoadFailed);
}

template <class Interface>
void MaxUnitAdsProvider<Interface>::KeepLoaded() {
    // The context lives in the member, so the reference that `reload` captures stays valid after
    // this method returns.
    AdLoadContext& context =
        _loadContext.emplace([this] { _sdk.Load(Format, ID.Value()); }, Application::Get().ExitToken());
    const auto reload = [&context](const auto&) { context.Load(); };

    AdCallbacks& callbacks = _sdk.Callbacks(Format);
    // A load that succeeds sets the pace back. After failures that waited 0, 8 and 16 seconds, the
    // reload that follows the closed ad waits 0 again.
    callbacks.Loaded.Subscribe(context, &AdLoadContext::Reset);
    callbacks.LoadFailed.Subscribe(context, reload);
    callbacks.DisplayFailed.Subscribe(context, reload);
    callbacks.Hidden.Subscribe(context, reload);
    // The first load skips the schedule and counts as no attempt, so its first retry comes with no
    // delay and the second after 8 seconds.
    context.Initialize();
}

template <class Interface>
bool MaxUnitAdsProvider<Interface>::IsAvailable() const {
    return !ID.Value().empty() && _sdk.IsReady(Format, ID.Value());
}

template <class Interface>
void MaxUnitAdsProvider<Interface>::Show(const std::string& placement) {
    if (!ID.Value().empty()) _sdk.Show(Format, ID.Value(), placement);
}

// The method bodies are visible only in this file, so both variants have to be instantiated here
// for others to link.
template class MaxUnitAdsProvider<IRewardedAdsProvider>;
template class MaxUnitAdsProvider<IInterstitialAdsProvider>;

Task<Response<AdsProviderUnavailableReport>> MaxAdsProvider::Initialize(CancellationToken cancellation) {
    const MediationConfiguration configuration = co_await InitializeSDK(cancellation);
    if (!configuration.isSuccessfullyInitialized) co_return AdsProviderUnavailableReport{-1, "Initialization failed"};
    // Units load through the mediation, so they start only after it has reported success.
    _rewarded.Initialize();
    _interstitial.Initialize();
    co_return true;
}

Task<MediationConfiguration> MaxAdsProvider::InitializeSDK(CancellationToken cancellation) {
    const CompletionSource<MediationConfiguration> answer;
    // Listening begins before the start, so that an immediate answer is not lost. The subscription
    // ends with this coroutine, also when the wait is cancelled.
    const Subscription listening = _sdk.SdkInitialized.SubscribeScoped(
        [answer](MediationConfiguration configuration) { answer.TrySetResult(configuration); });
    _sdk.InitializeSdk();
    co_return co_await AsyncExtensions::Await(answer, cancellation);
}

} // namespace tendrio::app
