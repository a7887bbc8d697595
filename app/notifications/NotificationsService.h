#pragma once

#include "app/backend/BackendService.h"
#include "app/data/BuildEnvironmentData.h"
#include "app/data/prefs/PlayerPrefsValue.h"
#include "app/data/saves/SaveHandler.h"
#include "app/notifications/DataPayload.h"
#include "app/notifications/NotificationsConfig.h"
#include "framework/core/signals/SignalEvent.h"
#include "framework/injection/DependencyInjector.h"
#include "platform/sdk/notifications/ILocalNotifications.h"
#include "platform/sdk/notifications/IPushMessaging.h"

namespace tendrio::app {

class AdjustService;
class AnalyticsService;
class FirestoreConfigService;
class InventoryService;
class SaveService;

/// Brings the player back. It schedules the configured notifications when the app goes to the background, cancels them
/// when it returns, and grants the reward of one that the player opened.
class NotificationsService : public Component,
                             public IBindDependency,
                             public IInjectDependency,
                             public ISaveLoad<NotificationsProgress> {
public:
    using ConfigData = NotificationsConfig;
    using ProgressData = NotificationsProgress;

    struct NotificationOpenReport {
        tendrio::Notification Notification;
        DataPayload Payload;

        bool operator==(const NotificationOpenReport&) const = default;
    };
    /// Good only inside the raise.
    struct NotificationScheduleFailReport {
        const ScheduleData& schedule;
        const UserFilter& BlockingFilter;

        bool operator==(const NotificationScheduleFailReport& other) const {
            return &schedule == &other.schedule && &BlockingFilter == &other.BlockingFilter;
        }
    };

    static constexpr const char* AndroidChannelID = "default";

    NotificationsService(ILocalNotifications& notifications, IPushMessaging& messaging)
        : _notifications(notifications), _messaging(messaging) {}

    BuildEnvironmentData<std::string> ConfigDocumentPath{"config/notifications_test", "config/notifications_test",
                                                         "config/notifications", "config/notifications"};
    /// After the reward is in the inventory.
    SignalEvent<NotificationOpenReport> OnNotificationOpen;
    SignalEvent<NotificationScheduleFailReport> OnScheduleFilterInvalid;

    void BindDependencies() override;
    void InjectDependencies() override;

    void Initialize();
    /// Asks the player at most once for each installation.
    Task<bool> RequestPermission();
    bool CheckPermission() const { return _notifications.HasPermission(); }
    /// Throws, before anything is set up, for a configuration that is missing or malformed.
    void PrepareUserState();
    void ClearUserState();

    const ConfigData& Config() const { return _config; }
    const ProgressData& Progress() const { return _progress; }
    ProgressData GetSaveData() const override { return _progress; }
    void ApplySaveData(ProgressData data) override { _progress = std::move(data); }

    /// For the debug menu: it appears also while the app is in use.
    void TestFire(Notification notification, std::chrono::milliseconds delay, std::vector<ItemBundle> reward);
    IPushMessaging& Messaging() const { return _messaging; }

private:
    using PauseReport = BackendService::ApplicationPauseReport;

    void ApplicationPauseCallback(PauseReport report);
    void ScheduleConfigNotifications();
    void CancelConfigNotifications();
    void Schedule(Notification notification, std::chrono::milliseconds delay, const DataPayload& payload);
    void ProcessNotificationPermissionHistory();
    Task<> QueryLastResponse(CancellationToken cancellation);
    void HandleOpen(const Notification& notification);

    ILocalNotifications& _notifications;
    IPushMessaging& _messaging;
    Handle<BackendService> _backend;
    Handle<AnalyticsService> _analytics;
    Handle<AdjustService> _adjust;
    Handle<FirestoreConfigService> _firestoreConfig;
    Handle<InventoryService> _inventory;
    Handle<SaveService> _save;

    /// The permission as analytics last heard of it.
    PlayerPrefsValue<bool> _permissionHistory{"notification-permission-history", false};
    PlayerPrefsValue<bool> _permissionRequested{"notification-permission-requested", false};
    ConfigData _config;
    ProgressData _progress;
    std::optional<SaveHandler> _saveHandler;
    std::string _lastHandledSequenceID;
};

} // namespace tendrio::app
