#pragma once

#include "platform/sdk/JsonJournal.h"
#include "platform/sdk/analytics/IAnalyticsClient.h"

namespace tendrio {

/// The desktop's analytics: entries with an "event" and its "parameters", or a "property" and its "value", in the data
/// folder. Nothing leaves the machine.
class JournalAnalytics : public IAnalyticsClient {
public:
    static JournalAnalytics& Instance();
    static std::filesystem::path File();

    /// For tests: everything is refused meanwhile.
    bool refuses = false;

    void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;

private:
    void Record(const nlohmann::ordered_json& entry);

    JsonJournal _journal{File()};
};

} // namespace tendrio
