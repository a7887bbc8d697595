/*
 * Writes analytics to a journal file, one entry for each event or user property. Both kinds pass
 * through Record, the one place where an entry can be refused.
 */
#include "platform/sdk/analytics/JournalAnalytics.h"

#include <nlohmann/json.hpp>

#include "platform/base/ProcessState.h"
#include "platform/device/Device.h"

namespace tendrio {

JournalAnalytics& JournalAnalytics::Instance() {
    return ProcessState<JournalAnalytics>();
}

std::filesystem::path JournalAnalytics::File() {
    return Device::DataPath("reports/analytics.jsonl");
}

void JournalAnalytics::LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
    // The parameters are converted before Record runs, so a duplicate name throws and nothing is
    // written.
    Record({{"event", name}, {"parameters", ToJsonObject(parameters)}});
}

void JournalAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    Record({{"property", name}, {"value", value}});
}

void JournalAnalytics::Record(const nlohmann::ordered_json& entry) {
    if (refuses) throw std::runtime_error("Analytics are not accepted now");
    _journal.Append(entry);
}

} // namespace tendrio
