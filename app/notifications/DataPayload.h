#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/shop/items/ItemBundle.h"

namespace tendrio::app {

/// What travels inside a notification, as JSON, and comes back when the player opens it.
struct DataPayload {
    /// Tells one sending from another, so that an open that is reported twice pays once.
    std::string SequenceID;
    std::string AnalyticsID;
    std::optional<std::string> RotationID;
    std::vector<ItemBundle> Reward;

    /// With a new SequenceID.
    static DataPayload Create(std::string analyticsID, std::optional<std::string> rotationID,
                              std::vector<ItemBundle> reward);
    /// Logs why, when it answers none.
    static std::optional<DataPayload> TryParse(std::string_view json);

    bool HasReward() const { return !Reward.empty(); }
    std::string ToJson() const;
    bool operator==(const DataPayload&) const = default;

    static void MapFields(auto& self, auto field) {
        field("SequenceID", self.SequenceID);
        field("AnalyticsID", self.AnalyticsID);
        field("RotationID", self.RotationID);
        field("Reward", self.Reward);
    }
};

} // namespace tendrio::app
