/*
 * Lists the app-wide services in one asset and has the bootstrap system start them.
 * BuildBootstrapSystem gathers the templates from which the services' objects are made;
 * RegisterAppServices ties that builder to the asset's name and then installs the system.
 */
#include "scenes/app/AppServices.h"

#include "framework/bootstrap/BootstrapSystem.h"
#include "platform/scene/Resources.h"
#include "scenes/app/ads/EngagementServices.h"

namespace tendrio::scenes {
namespace {

std::shared_ptr<BootstrapSystem> BuildBootstrapSystem() {
    auto system = std::make_shared<BootstrapSystem>();
    // In the order in which they wake.
    system->Objects = {
        BackendTemplate(),       LoadingTemplate(),          LocalizationServiceTemplate(),
        AudioServiceTemplate(),  PlayerVolumeLinkTemplate(), GameplayTaskQueueTemplate(),
        UnifiedUITemplate(),     InventoryTemplate(),        AnalyticsServiceTemplate(),
        AdjustServiceTemplate(), AdsServiceTemplate(),       NotificationsServiceTemplate(),
        ShopServiceTemplate(),   ItemGainOverlaysTemplate(), UserFeedbackServiceTemplate(),
        DebugMenuTemplate(),
    };
    return system;
}

} // namespace

void RegisterAppServices() {
    // Only the builder is handed over here, under the name that the system's own class defines.
    Resources::Register<BootstrapSystem>(BootstrapSystem::ResourceName, BuildBootstrapSystem);
    BootstrapSystem::Install();
}

} // namespace tendrio::scenes
