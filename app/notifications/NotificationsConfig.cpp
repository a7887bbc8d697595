/*
 * Finds the filter that blocks a schedule and picks the wording of its next notification.
 * ProcessCompatiblity has to run before EvaluateTextRotation, which divides by the number of
 * wordings.
 */
#include "app/notifications/NotificationsConfig.h"

namespace tendrio::app {

const UserFilter* ScheduleData::FindBlockingFilter() const {
    for (const UserFilterGroup& group : Filters) {
        for (const UserFilter* filter : group.IterateActiveFilters()) {
            if (!filter->ValidateUser()) return filter;
        }
    }
    return nullptr;
}

void NotificationsConfig::ProcessCompatiblity() {
    for (ScheduleData& schedule : Schedules) {
        if (schedule.TextRotation.empty())
            schedule.TextRotation = {{std::nullopt, schedule.Title, schedule.Description}};
    }
}

const TextRotationConfigData& NotificationsProgress::EvaluateTextRotation(const ScheduleData& schedule, UtcTime now) {
    auto& progress =
        TextRotationSchedule.try_emplace(schedule.AnalyticsID, TextRotationProgressData{0, now}).first->second;
    // With three wordings, Sequence 2 and a Timing of one day: scheduled 30 hours ago, it moves to
    // 3 % 3 = 0; scheduled 5 hours ago, it stays at 2.
    const bool hadItsTime = now - schedule.Timing >= progress.ScheduleTime;
    const auto sequence = static_cast<std::size_t>(std::max(progress.Sequence, 0)) + (hadItsTime ? 1 : 0);
    const std::size_t index = sequence % schedule.TextRotation.size();
    // Stamped even when the wording stays, so the wait counts from the latest scheduling.
    progress = {static_cast<int>(index), now};
    return schedule.TextRotation[index];
}

} // namespace tendrio::app
