#pragma once

#include "platform/scene/Template.h"

/// The app-wide services. Each has a template, built in a file of its own, and a line in the list of AppServices.cpp.
namespace tendrio::scenes {

/// Registers the asset "Bootstrap System" and has it started before the first scene. Call it before the host starts.
void RegisterAppServices();

/// The hub with its diagnostics, saves, configuration and gate.
Template BackendTemplate();
/// The loading screen and the list of levels.
Template LoadingTemplate();
Template LocalizationServiceTemplate();
Template AudioServiceTemplate();
Template PlayerVolumeLinkTemplate();
Template GameplayTaskQueueTemplate();
Template UnifiedUITemplate();
Template DebugMenuTemplate();
/// Every item, and the inventory with a new player's balances.
Template InventoryTemplate();
Template ShopServiceTemplate();
/// The popups that tell what a purchase or a notification brought, or why a purchase failed.
Template ItemGainOverlaysTemplate();
Template UserFeedbackServiceTemplate();

} // namespace tendrio::scenes
