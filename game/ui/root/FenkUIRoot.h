#pragma once

#include <memory>
#include <string>

#include "game/ui/root/Stage.h"
#include "game/ui/root/UiEvents.h"
#include "game/ui/root/areas/BoardScreens.h"
#include "game/ui/root/areas/ChallengerScreens.h"
#include "game/ui/root/areas/MenuScreens.h"
#include "game/ui/root/areas/OfferScreens.h"
#include "game/ui/root/areas/ProfileScreens.h"
#include "game/ui/root/areas/RaceScreens.h"
#include "game/ui/root/areas/RunScreens.h"
#include "game/ui/root/areas/VersusScreens.h"

namespace tendrio::game {

/// The one face of the game's screens, on their canvas under the driver's object. Show and set calls go in, the events
/// of `UiEvents` come out, and each change of screen is reported to analytics. It holds no rules: the driver decides
/// what shows and when, the root only on which card.
///
/// The operations are those of its areas, each of which keeps its own state and relays its own views' events.
class FenkUIRoot final : public UiComponent,
                         public UiEvents,
                         public MenuScreens,
                         public RunScreens,
                         public OfferScreens,
                         public BoardScreens,
                         public ProfileScreens,
                         public ChallengerScreens,
                         public RaceScreens,
                         public VersusScreens {
public:
    explicit FenkUIRoot(const UiViews& views);

    /// The event, and not the component's callback of that name.
    using UiEvents::OnPause;

    /// Without a service, reports go nowhere.
    void SetAnalytics(std::shared_ptr<IAnalyticsService> analytics);
    /// The last screen reported; empty before the first.
    const std::string& CurrentScreen() const { return _shared.CurrentScreen(); }

    /// For the pictures of the player on the duels' cards.
    void SetOwnSkin(TendrioColor color);
    /// For the pictures of the rival on the duels' cards; pink while the rival's skin is not known.
    void SetRivalSkin(TendrioColor color);
    void SetUiVisible(bool visible);
    void SetFade(float alpha);
    /// The current screen keeps its name.
    void HideOverlay();

private:
    void OnCreate() override;

    Stage _shared;
};

} // namespace tendrio::game
