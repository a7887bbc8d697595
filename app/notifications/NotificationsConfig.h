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

    static void MapFields(auto& self, auto field) {
        field("ID", self.ID);
        field("Title", self.Title);
        field("Description", self.Description);
    }
};

/// One notification that is scheduled whenever the app goes to the background.
struct ScheduleData {
    int NotificationID = 0;
    /// Also the key of its rotation's progress.
    std::string AnalyticsID;
    /// The delay until it appears, and the period of its rotation.
    std::chrono::milliseconds Timing{};
    RemoteLocalizedString Title, Description;
    std::vector<ItemBundle> Reward;
    std::vector<TextRotationConfigData> TextRotation;
    std::vector<UserFilterGroup> Filters;

    /// The first filter that the player fails; null when all pass.
    const UserFilter* FindBlockingFilter() const;

    static void MapFields(auto& self, auto field) {
        field("NotificationID", self.NotificationID);
        field("AnalyticsID", self.AnalyticsID);
        field("Timing", self.Timing);
        field("Title", self.Title);
        field("Description", self.Description);
        field("Reward", self.Reward);
        field("TextRotation", self.TextRotation);
        field("Filters", self.Filters);
    }
};

/// The configuration document of the notifications.
struct NotificationsConfig {
    std::vector<ScheduleData> Schedules;

    /// Gives a schedule that lists no wordings its own title and description as the only one.
    void ProcessCompatiblity();

    static void MapFields(auto& self, auto field) { field("Schedules", self.Schedules); }
};

struct TextRotationProgressData {
    /// The index of the present wording.
    int Sequence = 0;
    /// When it was last scheduled.
    UtcTime ScheduleTime;

    static void MapFields(auto& self, auto field) {
        field("Sequence", self.Sequence);
        field("ScheduleTime", self.ScheduleTime);
    }
};

/// The player's global document "notifications".
struct NotificationsProgress {
    /// By the schedules' analytics IDs.
    std::map<std::string, TextRotationProgressData> TextRotationSchedule;

    /// Stamps the schedule and gives its wording, which moves on only when the last one had its time to appear.
    const TextRotationConfigData& EvaluateTextRotation(const ScheduleData& schedule, UtcTime now);

    static void MapFields(auto& self, auto field) { field("TextRotationSchedule", self.TextRotationSchedule); }
};

} // namespace tendrio::app
