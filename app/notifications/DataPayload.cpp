#include "app/notifications/DataPayload.h"

#include <random>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"

namespace tendrio::app {
namespace {

/// A version 4 GUID.
std::string NewGuid() {
    std::random_device source;
    const auto group = [&] { return source() & 0xFFFF; };
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:04x}{:08x}", source(), group(), 0x4000 | group() >> 4,
                       0x8000 | group() >> 2, group(), source());
}

std::optional<std::string> TextOf(const nlohmann::json& object, const char* key) {
    const auto field = object.value(key, nlohmann::json());
    return field.is_null() ? std::nullopt : std::optional(field.get<std::string>());
}

} // namespace

DataPayload DataPayload::Create(std::string analyticsID, std::optional<std::string> rotationID,
                                std::vector<ItemBundle> reward) {
    return {NewGuid(), std::move(analyticsID), std::move(rotationID), std::move(reward)};
}

std::optional<DataPayload> DataPayload::TryParse(std::string_view json) {
    try {
        const auto object = nlohmann::json::parse(json);
        DataPayload payload{TextOf(object, "SequenceID").value_or(""), TextOf(object, "AnalyticsID").value_or(""),
                            TextOf(object, "RotationID"), {}};
        for (const auto& bundle : object.value("Reward", nlohmann::json())) payload.Reward.push_back(bundle.get<ItemBundle>());
        return payload;
    } catch (...) {
        Log::Error("Data Payload Parse Failed");
        Log::Exception();
        return std::nullopt;
    }
}

std::string DataPayload::ToJson() const {
    using Json = nlohmann::ordered_json;
    const Json object{{"SequenceID", SequenceID},
                      {"AnalyticsID", AnalyticsID},
                      {"RotationID", RotationID ? Json(*RotationID) : Json()},
                      {"Reward", nlohmann::json(Reward)},
                      {"HasReward", HasReward()}};
    return object.dump();
}

} // namespace tendrio::app
