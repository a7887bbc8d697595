/*
 * Writes a notification's payload as JSON and reads it back; the keys in ToJson and MapFields have
 * to agree.
 */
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
    // The shifts bind before the ORs and leave room for the version and variant bits: a group of
    // 0xabcd gives 4abc in the third place, and aaf3 in the fourth.
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:04x}{:08x}", source(), group(), 0x4000 | group() >> 4,
                       0x8000 | group() >> 2, group(), source());
}

} // namespace

DataPayload DataPayload::Create(std::string analyticsID, std::optional<std::string> rotationID,
                                std::vector<ItemBundle> reward) {
    return {NewGuid(), std::move(analyticsID), std::move(rotationID), std::move(reward)};
}

std::optional<DataPayload> DataPayload::TryParse(std::string_view json) {
    try {
        return FromJsonText<DataPayload>(json);
    } catch (...) {
        Log::Error("Data Payload Parse Failed");
        Log::Exception();
        return std::nullopt;
    }
}

std::string DataPayload::ToJson() const {
    // By hand, since the fields keep this order.
    using Json = nlohmann::ordered_json;
    // Parsing the reward's text again nests it as JSON instead of a quoted string. HasReward is
    // derived, and MapFields doesn't read it back.
    const Json object{{"SequenceID", SequenceID},
                      {"AnalyticsID", AnalyticsID},
                      {"RotationID", RotationID ? Json(*RotationID) : Json()},
                      {"Reward", Json::parse(ToJsonText(Reward))},
                      {"HasReward", HasReward()}};
    return object.dump();
}

} // namespace tendrio::app
