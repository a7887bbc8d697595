/*
 * Stands in for an attribution service by writing what it is told to a journal. Starting, a push
 * token and ad revenue each add an entry, while a request for the attribution adds none and gets a
 * fixed answer through the scheduler.
 */
#include "platform/sdk/attribution/JournalAttribution.h"

#include <nlohmann/json.hpp>

#include "platform/async/Scheduler.h"
#include "platform/base/ProcessState.h"
#include "platform/device/Device.h"

namespace tendrio {

JournalAttribution& JournalAttribution::Instance() {
    return ProcessState<JournalAttribution>();
}

std::filesystem::path JournalAttribution::File() {
    return Device::DataPath("reports/attribution.jsonl");
}

void JournalAttribution::Start(const AttributionConfig& config) {
    // Thrown before the entry is made, so a failed start leaves no trace in the journal.
    if (failsToStart) throw std::runtime_error("Attribution did not start");
    _journal.Append({{"kind", "start"},
                     {"environment", config.environment == AttributionEnvironment::Sandbox ? "sandbox" : "production"},
                     {"log_level", config.logLevel == AttributionLogLevel::Info ? "info" : "error"}});
}

void JournalAttribution::RequestAttribution(std::function<void(const std::string&)> answer) {
    // Posted instead of called here, and the callback is moved into the task because the request
    // returns before it is needed.
    Scheduler::Post([answer = std::move(answer)] { answer("Organic"); });
}

void JournalAttribution::SetPushToken(std::string_view) {
    _journal.Append({{"kind", "push_token"}});
}

void JournalAttribution::TrackAdRevenue(const AdRevenue& report) {
    nlohmann::ordered_json entry{{"kind", "ad_revenue"},      {"source", report.source},
                                 {"network", report.network}, {"placement", report.placement},
                                 {"unit", report.unit},       {"impressions", report.impressions}};
    // Without an amount both keys are left out, so an unknown revenue differs from a revenue of 0.
    if (report.revenue) {
        entry["revenue"] = report.revenue->value;
        entry["currency"] = report.revenue->currency;
    }
    _journal.Append(entry);
}

} // namespace tendrio
