/*
 * Shoots the popup, loading indicator and screen fade that screens share, on a freshly
 * instantiated template instead of the game's own UI. Each piece is closed or waited out before
 * the next one, so that no two overlap in a picture.
 */
#include "app/presentation/shared/UnifiedUIService.h"
#include "game/ui/kit/Loc.h"
#include "scenes/app/AppServices.h"
#include "tools/gallery/shots/Shots.h"

namespace tendrio::gallery {

void ShootSharedUi(Gallery& gallery) {
    InstallBakeHook();
    auto& ui = *scenes::UnifiedUITemplate().Instantiate().GetComponent<app::UnifiedUIService>();
    const auto message = ui.InfoPopup->Construct().SetTitle({std::string(game::Loc::Table), "profile_error_network"});

    message.Show();
    gallery.Shot("message");
    gallery.Tap("InfoPopup/AcceptButton");
    // The same popup is shown a second time with a cancel button added, so it keeps its title.
    message.SetCancelActive(true).Show();
    gallery.Shot("question");
    gallery.Tap("InfoPopup/CancelButton");

    auto busy = ui.LoadingIndicator->Reserve();
    gallery.Shot("busy");
    // The indicator goes once the reservation is given back; the wait lets it disappear before the
    // fade.
    busy.Dispose();
    gallery.WaitUntilHidden("LoadingIndicator");

    ui.ScreenFade->FadeIn();
    gallery.Shot("fading", ui.ScreenFade->Duration / 2);
}

} // namespace tendrio::gallery
