#pragma once

#include "app/data/BuildEnvironmentData.h"
#include "app/notifications/DataPayload.h"
#include "app/notifications/NotificationsConfig.h"
#include "framework/core/signals/SignalEvent.h"
#include "framework/injection/DependencyInjector.h"
#include "platform/sdk/notifications/ILocalNotifications.h"
#include "platform/sdk/notifications/IPushMessaging.h"

namespace tendrio::app {

/// Brings the player back. It schedules the configured notifications when the app goes to the background, cancels them
/// when it returns, and grants the reward of one that the player opened.
class NotificationsService : public Component, public IBindDependency, public IInjectDependency {
public:
    using ConfigData = NotificationsConfig;

    struct NotificationOpenReport {
        tendrio::Notification Notification;
        DataPayload Payload;
    };
    /// Good only inside the raise.
    struct NotificationScheduleFailReport {
        const ScheduleData& schedule;
        const UserFilter& BlockingFilter;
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
    void PrepareUserState();
    void ClearUserState();

    /// For the debug menu: it appears also while the app is in use.
    void TestFire(Notification notification, std::chrono::milliseconds delay, std::vector<ItemBundle> reward);
    IPushMessaging& Messaging() const { return _messaging; }

private:
    ILocalNotifications& _notifications;
    IPushMessaging& _messaging;
};

} // namespace tendrio::app
