/*
 * Collects a report at the moment of sending: the player's text, the time, and facts about device,
 * app, account and language from the services and the platform.
 */
#include "app/feedback/UserFeedbackReport.h"

#include "app/backend/AuthenticationService.h"
#include "app/backend/diagnostics/FirestoreLogReporterService.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/device/Device.h"

namespace tendrio::app {

UserFeedbackReport UserFeedbackReport::Create(std::string description) {
    const auto& authentication = DependencyLocator::Resolve<AuthenticationService>();
    // UserFeedbackService::Submit uploads the log through this same reporter, so the ID leads from
    // the stored report to its log.
    return {.LogSessionID = DependencyLocator::Resolve<FirestoreLogReporterService>().SessionID(),
            .Description = std::move(description),
            .Timestamp = WallClock::Now(),
            .Platform = std::string(Device::PlatformName()),
            .Version = std::string(Device::AppVersion()),
            .DeviceIdentifier = Device::Id(),
            .FirebaseUserID = authentication.IsLoggedIn() ? authentication.UserID() : "non-authenticated",
            .LanguageLocale = Localization::SelectedLocale().code};
}

} // namespace tendrio::app
