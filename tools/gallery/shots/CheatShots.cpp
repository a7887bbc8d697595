/*
 * Launches the whole game as a development build, opens the cheat menu and works through its
 * sections by tapping headers and scrolling. Sections stay as they were left, so each picture
 * depends on the flips and scrolls before it.
 */
#include "app/config/BuildEnvironment.h"
#include "tools/gallery/shots/Shots.h"

namespace tendrio::gallery {
namespace {

// Goes from the bottom up because a section that opens pushes down those below it, while the
// headers above stay in place.
void FlipSections(Gallery& gallery, std::initializer_list<std::string> bottomFirst) {
    for (const std::string& section : bottomFirst) gallery.Tap("CheatMenu/" + section + "/Header");
}

} // namespace

void ShootCheats(Gallery& gallery) {
    // Made before the launch and held to the end of the function, so that the game sees a
    // development build throughout.
    const app::BuildEnvironmentOverride development(app::BuildEnvironmentType::Development);
    const auto scroll = [&](float notches) { gallery.Scroll("CheatMenu/ScrollView", notches); };
    gallery.LaunchAppToMenu();
    gallery.Shot("button");
    gallery.Tap("CheatMenuButton");
    gallery.Shot("sections", 0);

    FlipSections(gallery, {"Notifications"});
    scroll(-12);
    gallery.Shot("notifications", 0);
    scroll(-30);
    gallery.Shot("filters", 0);
    // More than the 42 notches scrolled down so far, so the list is back at its top for the next
    // taps.
    scroll(50);

    FlipSections(gallery, {"Rendering"});
    gallery.Tap("Toggle Debug Overlay UI/Run");
    FlipSections(gallery, {"Identification", "Time", "Remote Config", "Reporting", "Ads"});
    gallery.Shot("ads-and-overlay");
    scroll(-12);
    gallery.Shot("reporting", 0);
    scroll(50);

    FlipSections(gallery, {"Localization", "Currencies", "Inventory"});
    gallery.Shot("inventory", 0);
    gallery.Tap("Change Language/Field");
    gallery.Shot("picker", 0);
}

} // namespace tendrio::gallery
