#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tendrio {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Info, Error };

struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Production;
    AttributionLogLevel logLevel = AttributionLogLevel::Error;
};

/// What showing ads has earned.
struct AdRevenue {
    struct Amount {
        double value;
        std::string currency;
    };

    /// Who says so.
    std::string source;
    std::string network, placement, unit;
    int impressions = 0;
    std::optional<Amount> revenue;
};

/// The service that knows where an installation came from and what it earns. It answers on the main thread.
class IAttribution {
public:
    virtual ~IAttribution() = default;

    virtual void Start(const AttributionConfig& config) = 0;
    /// The player's consent to tracking: -1 unknown, 0 not asked, 1 restricted, 2 denied, 3 given.
    virtual int AppTrackingStatus() const = 0;
    virtual void RequestAttribution(std::function<void(const std::string& network)> answer) = 0;
    virtual void SetPushToken(std::string_view token) = 0;
    virtual void TrackAdRevenue(const AdRevenue& report) = 0;
};

} // namespace tendrio
