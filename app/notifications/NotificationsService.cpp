/*
 * Keeps the cycle of local notifications: pausing the app schedules what the filters let through,
 * and resuming cancels it again. Each notification carries a DataPayload, and a loop started by
 * PrepareUserState queries for an opened one at once and after each resume, then pays its reward.
 * Rotation progress is shared with the save system, which is told when scheduling has changed it.
 * Injection has to come before Initialize and PrepareUserState, as both rely on the handles;
 * ClearUserState undoes the pause registration and drops the save handler.
 */
#include "app/notifications/NotificationsService.h"

#include "app/analytics/AdjustService.h"
#include "app/analytics/AnalyticsService.h"
#include "app/data/config/FirestoreConfigService.h"
#include "app/data/saves/SaveService.h"
#include "app/shop/bridges/FenkWalletBridge.h"
#include "app/shop/inventory/InventoryService.h"
#include "framework/core/signals/SignalEventExtensions.h"
#include "framework/injection/DependencyLocator.h"

namespace tendrio::app {

void NotificationsService::BindDependencies() {
    DependencyLocator::BindBehaviour(this);
}

void NotificationsService::InjectDependencies() {
    _backend = DependencyLocator::Resolve<BackendService>();
    _analytics = DependencyLocator::Resolve<AnalyticsService>();
    _adjust = DependencyLocator::Resolve<AdjustService>();
    _firestoreConfig = DependencyLocator::Resolve<FirestoreConfigService>();
    _inventory = DependencyLocator::Resolve<InventoryService>();
    _save = DependencyLocator::Resolve<SaveService>();
}

void NotificationsService::Initialize() {
    // Subscribed before Start, so a token or message that arrives during it is not missed.
    _messaging.TokenReceived.Subscribe(*this, [this](std::string_view token) {
        // The token addresses this installation, so it stays out of the log.
        Log::Info("Received Notifications Token: ");
        _adjust->SetPushNotificationToken(token);
    });
    _messaging.MessageReceived.Subscribe(
        *this, [](std::string_view id) { Log::Info("Received Notifications Message, ID: {}", id); });
    _messaging.Start();

    _notifications.Initialize({AndroidChannelID, "Notifications", "Main notifications"});
    // Clears what an earlier run of the app scheduled when it went to the background.
    CancelConfigNotifications();
}

Task<bool> NotificationsService::RequestPermission() {
    if (CheckPermission()) co_return true;
    if (_permissionRequested.Value()) co_return false;

    // Set before the wait, so a second call while the player is being asked answers false instead
    // of asking again.
    _permissionRequested.SetValue(true);
    _analytics->SendNotificationSettingsShowEvent();
    const bool granted = co_await _notifications.RequestPermission();
    ProcessNotificationPermissionHistory();
    _analytics->SendNotificationRequestResultEvent(CheckPermission());
    co_return granted;
}

void NotificationsService::ProcessNotificationPermissionHistory() {
    const bool permitted = CheckPermission();
    // The stored value starts as false: a first refusal sends no event, a first grant sends one.
    if (permitted == _permissionHistory.Value()) return;
    _permissionHistory.SetValue(permitted);
    _analytics->SendNotificationSettingsChangedEvent(permitted);
}

void NotificationsService::PrepareUserState() {
    _config = _firestoreConfig->GetData<ConfigData>(ConfigDocumentPath.Value());
    _config.ProcessCompatiblity();
    _saveHandler = _save->CreateGlobalHandler(*this, "notifications");
    // Pausing schedules from _config, so the registration waits until each schedule has a wording.
    _backend->ApplicationPauseEvent.Register({*this, &NotificationsService::ApplicationPauseCallback});
    ProcessNotificationPermissionHistory();
    QueryLastResponse(DestroyToken());
}

void NotificationsService::ClearUserState() {
    // Has to name the same object and method as the registration in PrepareUserState.
    _backend->ApplicationPauseEvent.Unregister({*this, &NotificationsService::ApplicationPauseCallback});
    _saveHandler.reset();
}

void NotificationsService::ApplicationPauseCallback(PauseReport report) {
    if (report.Pause) {
        ScheduleConfigNotifications();
    } else {
        CancelConfigNotifications();
    }
    // Checked in both directions, as the player may change the permission in the system settings
    // while away.
    ProcessNotificationPermissionHistory();
}

void NotificationsService::ScheduleConfigNotifications() {
    const Locale& locale = Localization::SelectedLocale();
    bool stamped = false;
    for (const ScheduleData& schedule : _config.Schedules) {
        // A blocked schedule is only reported and leaves its rotation untouched, so its wording
        // doesn't move on while a filter fails.
        if (const UserFilter* blocker = schedule.FindBlockingFilter()) {
            OnScheduleFilterInvalid.Invoke({schedule, *blocker});
            continue;
        }
        const TextRotationConfigData& wording = _progress.EvaluateTextRotation(schedule, _backend->Timing.UtcNow());
        stamped = true;
        Schedule({schedule.NotificationID, wording.Title.Evaluate(locale), wording.Description.Evaluate(locale)},
                 schedule.Timing, DataPayload::Create(schedule.AnalyticsID, wording.ID, schedule.Reward));
    }
    // One raise covers the whole pass, and none is made when no schedule got through.
    if (stamped) OnSaveDirty.Invoke();
}

void NotificationsService::CancelConfigNotifications() {
    // Not limited to the configured ones: a pending test notification goes too.
    _notifications.CancelAllScheduled();
    _notifications.CancelAllDelivered();
}

void NotificationsService::TestFire(Notification notification, std::chrono::milliseconds delay,
                                    std::vector<ItemBundle> reward) {
    notification.Identifier.reset();
    notification.ShowInForeground = true;
    Schedule(std::move(notification), delay, DataPayload::Create("test_fire", "test_rotation", std::move(reward)));
}

void NotificationsService::Schedule(Notification notification, std::chrono::milliseconds delay,
                                    const DataPayload& payload) {
    notification.Data = payload.ToJson();
    // By the device's own clock: the debug menu's date offset moves the rotation alone.
    _notifications.Send(std::move(notification),
                        {.Channel = AndroidChannelID, .FireTime = WallClock::Now() + delay, .LargeIcon = "logo"});
}

Task<> NotificationsService::QueryLastResponse(CancellationToken cancellation) {
    const auto isResume = [](const PauseReport& report) { return !report.Pause; };
    for (;;) {
        try {
            // The first query comes before any wait, to find a notification that launched the app.
            if (const auto opened = co_await _notifications.QueryLastResponded()) HandleOpen(*opened);
        } catch (const OperationCancelled&) {
            throw;
        } catch (...) {
            // Anything but cancellation is logged and costs this round alone; the next resume
            // queries again.
            Log::Exception();
        }
        co_await AwaitSignal(_backend->ApplicationPauseEvent, isResume, cancellation);
    }
}

void NotificationsService::HandleOpen(const Notification& notification) {
    const auto payload = DataPayload::TryParse(notification.Data);
    if (!payload || payload->SequenceID == _lastHandledSequenceID) return;
    // Recorded before the reward is given, so an exception further down can't lead to a second
    // payment on the next resume.
    _lastHandledSequenceID = payload->SequenceID;
    _analytics->SendNotificationOpenEvent(payload->AnalyticsID, payload->RotationID.value_or(""), payload->Reward);
    GiveThroughTheWallet(*_inventory, payload->Reward);
    OnNotificationOpen.Invoke({notification, *payload});
}

} // namespace tendrio::app
