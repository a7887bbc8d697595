/*
 * Builds the game's screens on one canvas from back to front: the displays for the run, the
 * overlay with its shared card, the lobbies on that overlay, and the fade on top. Views that the
 * root component needs are gathered in a struct along the way and handed over at the end. The
 * object stays inactive until the tree is complete, so the order of the steps here is also the
 * drawing order.
 */
#include "scenes/screens/UiRoot.h"

#include "game/ui/root/FadeView.h"
#include "platform/ui/Canvas.h"
#include "scenes/screens/boards/BoardScreens.h"
#include "scenes/screens/competition/CompetitionScreens.h"
#include "scenes/screens/menu/Menu.h"
#include "scenes/screens/offers/OfferScreens.h"
#include "scenes/screens/profile/UsernameScreen.h"
#include "scenes/screens/run/RunScreens.h"
#include "scenes/screens/settings/SettingsScreen.h"
#include "scenes/screens/skins/CustomizeScreen.h"
#include "scenes/widgets/Widgets.h"

namespace tendrio::scenes {
namespace {

using game::OverlayController;
using game::UiViews;

/// A dim layer and the empty shared card, both hidden.
OverlayController& AddOverlay(RectTransform& canvas) {
    RectTransform& overlay = AddRect(canvas, "Overlay");
    Image& dim = AddRect(overlay, "Dim").Add<Image>(Color::Clear());
    Image& card = AddCard(overlay, "Card", at::Center(0, 0, OverlayController::CardWidth, game::MenuView::CardHeight));
    auto& controller = overlay.Add<OverlayController>(OverlayController::Widgets{
        .overlay = overlay.Owner(),
        .dimImage = dim,
        .card = card.Rt(),
        .cardImage = card,
        .cardOutline = {},
        .cardSprite = card.GetSprite(),
        .cardNotchedSprite = theme::Art("Surfaces/CardNotched"),
    });
    // Hidden from the start, so that neither the dim layer nor the empty card shows until a panel
    // is wanted.
    controller.Hide();
    return controller;
}

void AddCards(OverlayController& overlay, UiViews& views) {
    RectTransform& card = overlay.Card();
    views.menu = AddMenu(card);
    views.ready = AddReadyPanel(card);
    views.pause = AddPausePanel(card);
    views.revive = AddRevivePanel(card);
    views.gameOver = AddGameOverPanel(card);
    views.setting = AddSettingsPanel(card);
    views.rateUs = AddRateUsPanel(card);
    views.specialOffer = AddSpecialOfferPanel(card);
    // Not kept in the views, like the race and challenger panels below; the loop at the end still
    // registers it, because it is a child of the card.
    AddNoAdsOfferPanel(card);
    views.leaderboard = AddLeaderboardPanel(card);
    views.username = AddUsernamePanel(card);
    views.customize = AddCustomizePanel(card);
    views.versusLobby = AddVersusLobby(card);
    views.versusResult = AddVersusResult(card);
    AddRaceResult(card);
    AddChallengerUnlock(card);
    AddChallengerResult(card);
    // Registers whatever the card holds at this moment. A new panel must be added above this loop,
    // or the overlay will not know of it.
    for (GameObject* panel : card.Owner().Children()) overlay.RegisterPanel(*panel);
}

game::FadeView& AddFade(RectTransform& canvas) {
    Image& black = AddRect(canvas, "Fade").Add<Image>(Color::Clear());
    // The fade is the topmost layer, and even when clear it would catch the touches meant for the
    // screens below.
    black.SetRaycastTarget(false);
    return black.Rt().Add<game::FadeView>(black);
}

} // namespace

game::FenkUIRoot& AddUiRoot(GameObject& parent) {
    GameObject& object = parent.AddChild("UI");
    object.SetActive(false);
    RectTransform& canvas = object.AddComponent<Canvas>().Rt();

    // From back to front.
    UiViews views;
    views.hud = AddHud(canvas);
    views.rivalPill = AddRivalPill(canvas);
    views.versusHud = AddVersusHud(canvas);
    // Finds the container by its path, so the HUD must have been added already, and its two object
    // names must stay as they are.
    views.versusHud->KeepClearOf(RectTransform::Of(*canvas.Owner().Find("Hud/HudContainer")));
    AddRaceHud(canvas);
    views.overlay = AddOverlay(canvas);
    AddCards(*views.overlay, views);
    // The two lobbies go on the overlay itself and not on the card, so they are not among the
    // panels registered above and come to lie in front of the card.
    AddRaceLobby(views.overlay->Rt());
    AddChallengerLobby(views.overlay->Rt());
    views.fade = AddFade(canvas);

    auto& root = canvas.Add<game::FenkUIRoot>(views);
    // From here on the views run, with their siblings and the root component in place.
    object.SetActive(true);
    return root;
}

} // namespace tendrio::scenes
