#pragma once

#include <optional>
#include <string>

#include "platform/async/Task.h"
#include "platform/base/WallClock.h"

namespace tendrio {

struct Notification {
    /// A later notification with the same one replaces this. Without one, the system picks it.
    std::optional<int> Identifier;
    std::string Title;
    std::string Text;
    /// Comes back, unread by the system, when the player opens the notification.
    std::string Data;
    bool ShowInForeground = false;

    bool operator==(const Notification&) const = default;
};

struct NotificationChannel {
    std::string ID, Name, Description;
};

/// When and how a notification appears. It appears once.
struct NotificationDelivery {
    std::string Channel;
    UtcTime FireTime;
    std::string LargeIcon;
};

/// The notifications that the device itself shows.
class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;

    virtual void Initialize(const NotificationChannel& channel) = 0;
    virtual bool HasPermission() const = 0;
    /// Answers whether it was granted.
    virtual Task<bool> RequestPermission() = 0;

    virtual void Send(Notification notification, NotificationDelivery delivery) = 0;
    virtual void CancelAllScheduled() = 0;
    virtual void CancelAllDelivered() = 0;
    /// The one that the player last opened the app from. A system may report the same one again and again.
    virtual Task<std::optional<Notification>> QueryLastResponded() = 0;
};

} // namespace tendrio
