/*
 * Shoots what a player meets while the app starts: a load on a dead network, then a sample level,
 * an unknown error and a maintenance notice. The load has to finish first, as the later steps use
 * the app's services. Each popup is dismissed before the next is awaited.
 */
#include "app/backend/BackendService.h"
#include "app/presentation/shared/UnifiedUIService.h"
#include "app/startup/levels/LevelsService.h"
#include "framework/injection/DependencyLocator.h"
#include "tools/gallery/shots/Shots.h"

namespace tendrio::gallery {
namespace {

// Waits on the popup's message whatever it says, so a popup still open from an earlier step would
// be taken for the new one.
void ShootPopup(Gallery& gallery, const std::string& name) {
    gallery.WaitUntilShowing("InfoPopup/Message");
    gallery.Shot(name);
}

/// The probe waits out its time-out on a silent network, and so the load grows old between popups.
void ShootSlowLoad(Gallery& gallery) {
    gallery.Cloud().SetNetwork(TestCloud::MainDevice, TestCloud::Network::Silent);
    gallery.LaunchApp();
    gallery.Shot("loading", 3);
    ShootPopup(gallery, "timeout");
    gallery.Tap("InfoPopup/AcceptButton");
    gallery.Shot("loading-overtime", 4);
    for (int retry = 0; retry < 3; ++retry) {
        gallery.Wait(1);
        gallery.TapWhenReady("InfoPopup/AcceptButton");
    }
    gallery.Shot("loading-bad-internet");
    // The network returns before the last tap, so the retry started by that tap can succeed.
    gallery.Cloud().BringBack();
    gallery.TapWhenReady("InfoPopup/AcceptButton");
    gallery.WaitUntilLoaded();
}

} // namespace

void ShootStartup(Gallery& gallery) {
    ShootSlowLoad(gallery);

    DependencyLocator::Resolve<app::LevelsService>().Load(1);
    gallery.Shot("sample-level", 2);

    DependencyLocator::Resolve<app::UnifiedUIService>()
        .InfoPopup->Construct()
        .SetError(app::LocalGameError::Unknown)
        .Show();
    ShootPopup(gallery, "unknown-error");
    gallery.Tap("InfoPopup/AcceptButton");

    // The switch is flipped in the cloud's config, not in the app, so the app needs time to notice
    // it.
    gallery.Cloud().Operator().Apply(cloud::WriteBatch().Update("config/platform", {{"Android.Maintenance", true}}));
    gallery.Wait(2);
    ShootPopup(gallery, "maintenance");
}

} // namespace tendrio::gallery
