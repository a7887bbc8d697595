/*
 * Builds the screen areas around one shared Stage, connects them when the component is created and
 * passes root-wide settings on to the views. A tap travels from a view through the Stage's relays
 * to the events this object inherits, while calls from outside go down through the areas or
 * straight to the shared views.
 */
#include "game/ui/root/FenkUIRoot.h"

#include "game/ui/kit/OwnPortrait.h"
#include "game/ui/root/FadeView.h"
#include "platform/ui/Canvas.h"

namespace tendrio::game {

// The areas only note where the stage will be; none uses it before the root is built.
FenkUIRoot::FenkUIRoot(const UiViews& views)
    : MenuScreens(_shared),
      RunScreens(_shared),
      OfferScreens(_shared),
      BoardScreens(_shared),
      ProfileScreens(_shared, *this),
      ChallengerScreens(_shared),
      RaceScreens(_shared),
      VersusScreens(_shared),
      _shared(*this) {
    _shared.views = views;
}

void FenkUIRoot::OnCreate() {
    MenuScreens::Connect();
    RunScreens::Connect();
    OfferScreens::Connect();
    BoardScreens::Connect();
    ProfileScreens::Connect();
    VersusScreens::Connect();
}

void FenkUIRoot::SetAnalytics(std::shared_ptr<IAnalyticsService> analytics) {
    // The stage turns a null service into a silent one, so from here on its Analytics() is not
    // null.
    _shared.SetAnalytics(std::move(analytics));
    ShareAnalytics();
}

void FenkUIRoot::SetOwnSkin(TendrioColor color) {
    // Inactive objects are searched too, because a panel that is not showing is switched off and
    // its portrait would otherwise keep the old color.
    for (OwnPortrait* portrait : Owner().GetComponentsInChildren<OwnPortrait>(Search::IncludeInactive))
        portrait->Wear(color);
}

void FenkUIRoot::SetRivalSkin(TendrioColor color) {
    for (RivalPortrait* portrait : Owner().GetComponentsInChildren<RivalPortrait>(Search::IncludeInactive))
        portrait->Wear(color);
}

void FenkUIRoot::SetUiVisible(bool visible) {
    GetComponent<Canvas>()->SetEnabled(visible);
}

void FenkUIRoot::SetFade(float alpha) {
    _shared.views.fade->SetFade(alpha);
}

void FenkUIRoot::HideOverlay() {
    _shared.views.overlay->Hide();
}

} // namespace tendrio::game
