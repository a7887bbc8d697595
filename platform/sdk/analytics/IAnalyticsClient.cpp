#include "platform/sdk/analytics/IAnalyticsClient.h"

#include <nlohmann/json.hpp>

namespace tendrio {

std::string ToJsonText(const AnalyticsParameters& parameters, int indent) {
    auto object = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters) {
        if (object.contains(parameter.name)) throw std::invalid_argument("Two parameters are named " + parameter.name);
        std::visit([&](const auto& value) { object[parameter.name] = value; }, parameter.value);
    }
    return object.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace tendrio
