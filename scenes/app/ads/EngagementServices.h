#pragma once

#include "platform/scene/Template.h"

/// The services that stand on a phone's SDKs, built on the desktop's stand-ins for those. Their unit IDs and tokens are
/// in content/sdk/settings.json.
namespace tendrio::scenes {

Template AnalyticsServiceTemplate();
Template AdjustServiceTemplate();
Template AdsServiceTemplate();
Template NotificationsServiceTemplate();

} // namespace tendrio::scenes
