/*
 * Checks the operator's configuration before it is taken, and picks each player's value from it.
 * `CheckGroups` keeps the percentages within 100, which `ChoiceAt` relies on as it walks the
 * groups with the percentile from `PercentileOf`.
 */
#include "server/documents/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include "protocol/ValueJson.h"
#include "server/Secrets.h"

namespace tendrio::server {
namespace {

constexpr int Everyone = 100;

void CheckGroups(const JsonReader& groups) {
    int remaining = Everyone;
    for (JsonReader group : groups.Items()) {
        group.Require("name").As<std::string>();
        group.Require("value");
        const JsonReader percent = group.Require("percent");
        // Each group is held to what those before it left: after 60 and 30, a third may have at
        // most 10.
        if (percent.As<int>() < 0 || percent.As<int>() > remaining)
            percent.Refuse("percentages that add up to at most 100");
        remaining -= percent.As<int>();
        group.RefuseUnknownFields();
    }
}

int PercentileOf(const std::string& uid, const std::string& key) {
    const auto digest = Sha256(protocol::ChildOf(uid, key));
    // Three bytes of the digest make a number below 16,777,216, whose remainder is 0 to 99. The
    // key is hashed too, so that a player's place differs between parameters.
    return (digest[0] << 16 | digest[1] << 8 | digest[2]) % Everyone;
}

Value ChoiceAt(std::int64_t percentile, const Value& parameter) {
    for (const Value& group : parameter["groups"].Items()) {
        // With groups of 10 and 20 percent, percentile 15 becomes 5, then -15, and takes the
        // second; 30 ends at 0 and gets the default.
        percentile -= group["percent"].AsInteger().value_or(0);
        if (percentile < 0) return Map{{"group", group["name"]}, {"value", group["value"]}};
    }
    return Map{{"group", "default"}, {"value", parameter["value"]}};
}

} // namespace

Map ParseRemoteConfig(JsonReader file) {
    for (const std::string& key : file.Keys()) {
        JsonReader parameter = file.Require(key);
        parameter.Require("value");
        if (const auto groups = parameter.Find("groups")) CheckGroups(*groups);
        parameter.RefuseUnknownFields();
    }
    return protocol::FromJson(file.Raw().dump()).Fields();
}

Map RemoteValuesFor(const Value& config, const std::string& uid) {
    Map values;
    for (const auto& [key, parameter] : config.Fields()) {
        values[key] = protocol::ToJson(ChoiceAt(PercentileOf(uid, key), parameter));
    }
    return values;
}

} // namespace tendrio::server
