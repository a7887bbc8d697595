#pragma once

#include <cstdint>
#include <string>

#include "app/notifications/NotificationsService.h"
#include "framework/cheats/CheatMenu.h"
#include "framework/injection/DependencyInjector.h"

namespace tendrio::app {

class AdsService;
class AnalyticsService;
class AuthenticationService;
class BackendService;
class InventoryService;
class ItemsService;
class RemoteConfigService;
class UserFeedbackService;

/// Fills the cheat menu with the app's developer actions, on its first frame. It owns no data: each action forwards to
/// the service that owns what it changes.
class DebugMenuService : public Component, public IBindDependency, public IInjectDependency {
public:
    explicit DebugMenuService(CheatMenu& menu) : _menu(menu) {}

    /// A negative amount takes away. Either is reported to analytics.
    void AddCurrency(const CurrencyItemDefinition& currency, std::int64_t amount);
    void AddCash(std::int64_t count = 100'000);

    void BindDependencies() override;
    void InjectDependencies() override;

private:
    void OnFirstFrame() override;
    void RegisterEntries();

    void SetItem(const ItemDefinition* item, std::int64_t count);
    void AddStars(std::int64_t count);
    void AddGems(std::int64_t count);

    void LaunchTestSuite();
    void ShowSampleRewardedAd();
    void ShowSampleInterstitialAd();
    void SetRewardedAdsSkip(bool skip);

    void SubmitFeedback(std::string description);
    void ExposeRemoteParameter(const std::string& id);
    void SetDateOffset(double days);
    Task<> CopyFirebaseIdentifiers();

    void TestFireNotification(std::string title, std::string text, int identifier, float seconds,
                              const ItemDefinition* rewardItem, std::int64_t rewardCount);
    /// Each switching on adds a monitor, and each switching off removes one.
    void MonitorNotificationFilterBlock(bool isOn);
    void ReportFilterBlock(NotificationsService::NotificationScheduleFailReport report);

    Handle<CheatMenu> _menu;
    Handle<RemoteConfigService> _remoteConfig;
    Handle<BackendService> _backend;
    Handle<InventoryService> _inventory;
    Handle<ItemsService> _items;
    Handle<AnalyticsService> _analytics;
    Handle<AdsService> _ads;
    Handle<UserFeedbackService> _feedback;
    Handle<AuthenticationService> _authentication;
    Handle<NotificationsService> _notifications;
};

} // namespace tendrio::app
