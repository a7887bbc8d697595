/*
 * Builds the services for analytics, attribution, ads and notifications on the desktop
 * implementations of their SDKs. Each template's builder adds one service component and passes it
 * the shared instances it works with. The attribution token and the two ad unit IDs come from the
 * settings file through Setting, and AdUnit splits an ad setting by platform.
 */
#include "scenes/app/ads/EngagementServices.h"

#include "app/ads/AdsService.h"
#include "app/ads/MaxAdsProvider.h"
#include "app/analytics/AdjustService.h"
#include "app/analytics/AnalyticsService.h"
#include "app/notifications/NotificationsService.h"
#include "platform/base/Files.h"
#include "platform/base/JsonReader.h"
#include "platform/sdk/ads/HouseAds.h"
#include "platform/sdk/analytics/JournalAnalytics.h"
#include "platform/sdk/attribution/JournalAttribution.h"
#include "platform/sdk/notifications/DesktopNotifications.h"
#include "platform/sdk/notifications/LocalPushMessaging.h"
#include "scenes/app/ads/HouseAdScreens.h"

namespace tendrio::scenes {
namespace {

JsonReader Setting(std::string_view name) {
    // The file is opened anew on each call, which the builders below make three times: once for
    // the token and twice for the ad units.
    return JsonReader::FromFile(ContentPath("sdk/settings.json")).Require(name);
}

app::RuntimePlatformData<std::string> AdUnit(std::string_view name) {
    JsonReader setting = Setting(name);
    app::RuntimePlatformData<std::string> unit;
    setting.Read("android", unit.Android);
    setting.Read("ios", unit.iOS);
    // The call is given no names, so it goes by the fields read so far. A new platform's Read must
    // stand above it, or its field would be refused.
    setting.RefuseUnknownFields();
    return unit;
}

void BuildAnalytics(GameObject& root) {
    // A player's terminal and session log would hold little else, and the journal has every event anyway.
    root.AddComponent<app::AnalyticsService>(JournalAnalytics::Instance()).LogEvents =
        app::BuildEnvironment() != app::BuildEnvironmentType::Release;
}

void BuildAdjust(GameObject& root) {
    root.AddComponent<app::AdjustService>(JournalAttribution::Instance(), JournalAnalytics::Instance()).APIKey =
        Setting("attributionAppToken").As<std::string>();
}

void BuildAds(GameObject& root) {
    HouseAds& mediation = HouseAds::Instance();
    mediation.Ads = HouseAdTemplates();
    mediation.Debugger = HouseAdDebuggerTemplate();

    const auto provider = std::make_shared<app::MaxAdsProvider>(mediation);
    // Both IDs are set before the provider is handed to the service.
    provider->Rewarded().ID = AdUnit("rewardedAdUnit");
    provider->Interstitial().ID = AdUnit("interstitialAdUnit");
    root.AddComponent<app::AdsService>().Provider = provider;
}

void BuildNotifications(GameObject& root) {
    root.AddComponent<app::NotificationsService>(DesktopNotifications::Instance(), LocalPushMessaging::Instance());
}

} // namespace

Template AnalyticsServiceTemplate() {
    return {"AnalyticsService", BuildAnalytics};
}

Template AdjustServiceTemplate() {
    return {"AdjustService", BuildAdjust};
}

Template AdsServiceTemplate() {
    return {"AdsService", BuildAds};
}

Template NotificationsServiceTemplate() {
    return {"NotificationsService", BuildNotifications};
}

} // namespace tendrio::scenes
