#pragma once

#include <chrono>

#include "app/notifications/UserFilter.h"
#include "app/presentation/text/RemoteLocalizedString.h"
#include "app/shop/items/ItemBundle.h"

namespace tendrio::app {

/// One wording of a notification.
struct TextRotationConfigData {
    std::optional<std::string> ID;
    RemoteLocalizedString Title, Description;
};

/// One notification that is scheduled whenever the app goes to the background.
struct ScheduleData {
    int NotificationID = 0;
    /// Also the key of its rotation's progress.
    std::string AnalyticsID;
    /// The delay until it appears, and the period of its rotation.
    std::chrono::milliseconds Timing{};
    std::vector<ItemBundle> Reward;
    /// Never empty: a schedule that lists none has its own title and description as the only one.
    std::vector<TextRotationConfigData> TextRotation;
    std::vector<UserFilterGroup> Filters;

    /// The first filter that the player fails; null when all pass.
    const UserFilter* FindBlockingFilter() const;
};

/// The configuration document of the notifications.
struct NotificationsConfig {
    std::vector<ScheduleData> Schedules;
};

} // namespace tendrio::app
