#pragma once

#include <vector>

#include "platform/base/Handle.h"
#include "platform/sdk/notifications/ILocalNotifications.h"
#include "platform/sdk/notifications/NotificationBus.h"

namespace tendrio {

/// A desktop's local notifications. The game itself keeps the time, so they appear only while it runs, minimised as a
/// rule. A click brings the game to the front and is reported once. Away from a real desktop they go no further than
/// Delivered.
class DesktopNotifications : public ILocalNotifications, public Tracked {
public:
    struct Entry {
        /// With its identifier filled in.
        Notification notification;
        NotificationDelivery delivery;
        std::optional<NotificationBus::Id> shownAs;
    };

    /// For tests; a desktop asks for no permission and fails in none of these ways.
    struct Script {
        bool permitted = true;
        bool grantsOnRequest = true;
        /// As phones do.
        bool repeatsLastResponse = false;
        int queriesToFail = 0;
    };

    static DesktopNotifications& Instance();
    ~DesktopNotifications() override;

    Script script;

    void Initialize(const NotificationChannel& channel) override;
    bool HasPermission() const override { return script.permitted; }
    Task<bool> RequestPermission() override;
    void Send(Notification notification, NotificationDelivery delivery) override;
    void CancelAllScheduled() override { _scheduled.clear(); }
    void CancelAllDelivered() override;
    Task<std::optional<Notification>> QueryLastResponded() override;

    const std::vector<Entry>& Scheduled() const { return _scheduled; }
    const std::vector<Entry>& Delivered() const { return _delivered; }
    /// As the player's click on a delivered notification. Any other identifier is ignored.
    void Click(int identifier);

private:
    void Poll();
    void Deliver(Entry entry);
    std::optional<int> TakeDesktopClick();
    bool Respond(int identifier);
    void Withdraw(const Entry& entry);

    std::vector<Entry> _scheduled, _delivered;
    std::optional<Notification> _responded;
    /// Connected for the first delivery.
    std::optional<NotificationBus> _bus;
    /// Counts down, to keep clear of the identifiers that the app chooses.
    int _lastOwnIdentifier = 0;
    bool _initialized = false;
};

} // namespace tendrio
