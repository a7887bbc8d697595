#pragma once

#include <string>

#include "platform/base/WallClock.h"

namespace tendrio::app {

/// What a player wrote, and what we need to know in order to follow it up.
struct UserFeedbackReport {
    /// Names the log that is uploaded with the report.
    std::string LogSessionID;
    std::string Description;
    UtcTime Timestamp;
    std::string Platform, Version, DeviceIdentifier, FirebaseUserID, LanguageLocale;

    /// Of this moment, this device and this player.
    static UserFeedbackReport Create(std::string description);

    static void MapFields(auto& self, auto field) {
        field("LogSessionID", self.LogSessionID);
        field("Description", self.Description);
        field("Timestamp", self.Timestamp);
        field("Platform", self.Platform);
        field("Version", self.Version);
        field("DeviceIdentifier", self.DeviceIdentifier);
        field("FirebaseUserID", self.FirebaseUserID);
        field("LanguageLocale", self.LanguageLocale);
    }
};

} // namespace tendrio::app
