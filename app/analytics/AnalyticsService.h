#pragma once

#include <memory>
#include <optional>
#include <span>

#include "app/analytics/AnalyticsTypes.h"
#include "app/config/LocalGameError.h"
#include "framework/injection/DependencyInjector.h"
#include "game/core/services/IAnalyticsService.h"
#include "platform/base/WallClock.h"
#include "platform/scene/Component.h"
#include "platform/sdk/analytics/IAnalyticsClient.h"

namespace tendrio::app {

class AnalyticsService;
class BackendService;
class CurrencyItemDefinition;
class InventoryService;
class ItemDefinition;
class RemoteConfigService;

/// Times one loading screen, from its making until Stop.
class LoadingScreenHandle {
public:
    LoadingScreenHandle(AnalyticsService& service, std::string name);
    void Stop();

private:
    Handle<AnalyticsService> _service;
    std::string _name;
    UtcTime _timestamp = WallClock::Now();
};

/// The app's one door to analytics. Every event gets the player's A/B groups and the build environment appended; one
/// that the client refuses before the cloud is ready is sent again then. Nothing here throws. An empty text is "none".
class AnalyticsService : public Component, public IBindDependency, public IInjectDependency {
public:
    using Text = std::string_view;
    using Rewards = std::span<const RewardBundle>;

    explicit AnalyticsService(IAnalyticsClient& client) : _client(client) {}

    /// Whether each event and property is also written to the log.
    bool LogEvents = true;

    void BindDependencies() override;
    void InjectDependencies() override;

    void SubmitEvent(Text name, AnalyticsParameters parameters = {});
    void SendUserProperty(Text name, Text value);
    /// In snake case: "ads_unavailable".
    static std::string ToAnalyticsCode(LocalGameError error);

    // Start-up and loading
    /// Once for each installation.
    void SendFirstOpenEvent();
    void SendStartupStageEvent(Text stage, Text status, double durationSec, Text errorType = {});
    void SendSessionBackgroundEvent();
    void SendDatabaseFetchSourceEvent(Text path, Text source);
    /// Of the screens reported until the handle stops, only the last goes out, and only then.
    std::shared_ptr<LoadingScreenHandle> GetLoadingScreenHandle(std::string name);
    void SendLoadingScreenStartedEvent(Text screenName);
    void SendLoadingScreenFinishedEvent(Text screenName, double loadTime);
    void SendLoadingScreenStateEvent(Text state);
    void SendLoadingScreenError(Text stage, LocalGameError error);
    void SendLoadingScreenRetry();
    void SendUserABAssigned(Text abName, Text variant);
    /// Exposure and leaving are kept in the player's record, and are not reported.
    void SendUserABExposed(Text /*abName*/, Text /*variant*/) {}
    void SendUserABEnd(Text /*abName*/, Text /*variant*/) {}

    // Play
    void SendLevelStartedEvent(int levelId, LevelStartType startType, int bestScore, int runCount, int seed);
    void SendLevelCompletedEvent(const game::RunSummary& run, LevelCompleteStatus status, int durationSec);
    void SendLevelUnlockedEvent(int levelIndex);
    void SendFtueStepIntroducedEvent(int step, int levelId);
    void SendFtueStepCompletedEvent(int step, int levelId, FtueStepStatus status);
    void SendFeatureUnlockedEvent(FeatureName name, FeatureIntroductionType introductionType);
    void SendIntroVideoStartEvent();
    void SendIntroVideoFinishEvent(Text cause);

    // Items. Call these after the inventory has changed: they work the earlier balance out from the present one.
    void SendCurrencyGainedEvent(const CurrencyItemDefinition& currency, std::int64_t amount, Text source,
                                 Text exchangeType = {});
    /// Bundles of anything but a currency are passed over.
    void SendCurrencyGainedEvent(const ItemBundle& bundle, Text source, Text exchangeType = {});
    void SendCurrencyGainedEvent(const std::vector<ItemBundle>& bundles, Text source, Text exchangeType = {});
    void SendCurrencySpentEvent(const CurrencyItemDefinition& currency, std::int64_t amount, Text source,
                                Text exchangeType = {});
    void SendRewardClaimedEvent(const ItemDefinition& item, std::int64_t amount, Text source);
    void SendRewardClaimedEvent(const ItemBundle& bundle, Text source);
    void SendRewardClaimedEvent(const std::vector<ItemBundle>& bundles, Text source);
    void SendItemUnlockedEvent(const ItemDefinition& item, ItemIntroductionType introductionType,
                               ItemUnlockSource source);
    void SendStarterPackOffered(int discountPercentage);
    void SendStarterPackDeclined(int discountPercentage);

    // Screens
    void SendScreenShownEvent(Text name, Text source, ScreenLandType landType);
    void SendButtonClickEvent(Text button, Text source);
    void SendPopUpShownEvent(PopUpType type, Text content, Text source, PopupResult result);
    void SendRateUsShownEvent(Text triggerSource, int showNumber);
    void SendRateUsSkippedEvent();
    void SendRateUsRatedEvent(int rating, Text destination);

    // Ads
    void SendRewardedAdClickEvent(Text placement, Rewards rewards);
    void SendRewardedAdImpressionEvent(Text placement, Text network, Rewards rewards);
    void SendRewardedAdCompleteEvent(Text placement, Text network, Rewards rewards);
    void SendRewardedAdUnavailableEvent(int errorCode, Text errorMessage, Text placement);
    void SendInterstitialAdImpressionEvent(Text placement, Text network);
    void SendInterstitialAdCompleteEvent(Text placement, Text network);
    void SendInterstitialAdUnavailableEvent(int errorCode, Text errorMessage, Text placement);
    void SendAdsUnavailableEvent(int errorCode, Text errorMessage);

    // Notifications
    void SendNotificationSettingsShowEvent();
    void SendNotificationSettingsChangedEvent(bool permitted);
    void SendNotificationRequestResultEvent(bool permitted);
    void SendNotificationOpenEvent(Text id, Text rotation, const std::vector<ItemBundle>& rewards);

private:
    friend class LoadingScreenHandle;

    struct ScreenReport {
        std::string name, source;
        ScreenLandType landType;
    };

    bool TrySendEvent(Text name, AnalyticsParameters parameters);
    void AppendCommonParameters(AnalyticsParameters& parameters) const;
    bool TrySendFirstOpen();
    void SetUserProperty(Text name, Text value);
    std::int64_t BalanceBefore(const ItemDefinition& item, std::int64_t change) const;
    void SendCurrencyEvent(Text name, const ItemDefinition& currency, std::int64_t change, Text source,
                           Text exchangeType);
    void EndLoadingScreen(const LoadingScreenHandle& handle, Text name, double loadTime);

    IAnalyticsClient& _client;
    Handle<BackendService> _backend;
    Handle<RemoteConfigService> _remoteConfig;
    Handle<InventoryService> _inventory;
    bool _firstOpenPending = false;
    std::shared_ptr<LoadingScreenHandle> _activeLoadingScreen;
    std::optional<ScreenReport> _deferredScreen;
};

} // namespace tendrio::app
