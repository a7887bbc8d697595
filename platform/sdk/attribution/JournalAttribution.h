#pragma once

#include "platform/sdk/JsonJournal.h"
#include "platform/sdk/attribution/IAttribution.h"

namespace tendrio {

/// The desktop's attribution: every installation is organic, and each call is an entry with a "kind" ("start",
/// "push_token" or "ad_revenue") in the data folder. Tokens are not written down. Nothing leaves the machine.
class JournalAttribution : public IAttribution {
public:
    static JournalAttribution& Instance();
    static std::filesystem::path File();

    /// For tests: Start throws meanwhile.
    bool failsToStart = false;

    void Start(const AttributionConfig& config) override;
    int AppTrackingStatus() const override { return -1; }
    void RequestAttribution(std::function<void(const std::string& network)> answer) override;
    void SetPushToken(std::string_view token) override;
    void TrackAdRevenue(const AdRevenue& report) override;

private:
    JsonJournal _journal{File()};
};

} // namespace tendrio
