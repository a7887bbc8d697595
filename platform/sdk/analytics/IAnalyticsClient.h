#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tendrio {

/// A named text, integer or real number of an event. A flag is the integer 0 or 1.
struct AnalyticsParameter {
    AnalyticsParameter(std::string key, std::string_view text) : name(std::move(key)), value(std::string(text)) {}
    AnalyticsParameter(std::string key, std::integral auto number)
        : name(std::move(key)), value(static_cast<std::int64_t>(number)) {}
    AnalyticsParameter(std::string key, std::floating_point auto number)
        : name(std::move(key)), value(static_cast<double>(number)) {}

    std::string name;
    std::variant<std::string, std::int64_t, double> value;

    bool operator==(const AnalyticsParameter&) const = default;
};
using AnalyticsParameters = std::vector<AnalyticsParameter>;

/// One JSON object, in the list's order. Throws std::invalid_argument for two parameters of one name.
nlohmann::ordered_json ToJsonObject(const AnalyticsParameters& parameters);

/// Where analytics go. It throws when it refuses something, which it may do while the cloud is not ready.
class IAnalyticsClient {
public:
    virtual ~IAnalyticsClient() = default;

    virtual void LogEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
};

} // namespace tendrio
