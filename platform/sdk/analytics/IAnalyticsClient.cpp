/*
 * Turns a list of event parameters into one JSON object whose keys keep the order of the list.
 */
#include "platform/sdk/analytics/IAnalyticsClient.h"

#include <nlohmann/json.hpp>

namespace tendrio {

nlohmann::ordered_json ToJsonObject(const AnalyticsParameters& parameters) {
    auto object = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters) {
        // Checked before the assignment, which would silently replace the earlier value.
        if (object.contains(parameter.name)) throw std::invalid_argument("Two parameters are named " + parameter.name);
        std::visit([&](const auto& value) { object[parameter.name] = value; }, parameter.value);
    }
    return object;
}

} // namespace tendrio
