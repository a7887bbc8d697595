#pragma once

#include "app/data/BuildEnvironmentData.h"
#include "framework/injection/DependencyInjector.h"
#include "platform/async/Task.h"
#include "platform/scene/Component.h"
#include "platform/sdk/analytics/IAnalyticsClient.h"
#include "platform/sdk/attribution/IAttribution.h"

namespace tendrio::app {

enum class AdjustAppTrackingStatus { Unknown = -1, NotDetermined, Restricted, Denied, Authorized };

/// The app's link to attribution: where the installation came from, what its ads earn, and its push token.
class AdjustService : public Component, public IBindDependency {
public:
    AdjustService(IAttribution& sdk, IAnalyticsClient& analytics) : _sdk(sdk), _analytics(analytics) {}

    std::string APIKey;
    BuildEnvironmentData<AttributionEnvironment> Environment{
        AttributionEnvironment::Sandbox, AttributionEnvironment::Sandbox, AttributionEnvironment::Production,
        AttributionEnvironment::Production};
    BuildEnvironmentData<AttributionLogLevel> LogLevel{AttributionLogLevel::Info, AttributionLogLevel::Info,
                                                       AttributionLogLevel::Error, AttributionLogLevel::Error};

    void BindDependencies() override;

    void Initialize() { _sdk.Start({APIKey, Environment.Value(), LogLevel.Value()}); }
    /// This platform asks for no consent.
    Task<AdjustAppTrackingStatus> RequestAppTrackingAuthorization() { co_return AdjustAppTrackingStatus::Unknown; }
    AdjustAppTrackingStatus GetAppTrackingStatus() const { return AdjustAppTrackingStatus{_sdk.AppTrackingStatus()}; }

    /// When the answer comes, its network becomes a user property, set straight on the analytics client.
    void AssignAttributionData();
    void SetPushNotificationToken(std::string_view token) { _sdk.SetPushToken(token); }
    /// The revenue of one impression, in US dollars.
    void SendAdEvent(const std::string& placement, const std::string& network, const std::string& unit,
                     std::optional<double> revenue);

private:
    IAttribution& _sdk;
    IAnalyticsClient& _analytics;
};

} // namespace tendrio::app
