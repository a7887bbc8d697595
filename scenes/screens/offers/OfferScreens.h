#pragma once

#include "game/ui/offers/NoAdsOfferView.h"
#include "game/ui/offers/RateUsView.h"
#include "game/ui/offers/SpecialOfferButtonView.h"
#include "game/ui/offers/SpecialOfferView.h"
#include "scenes/widgets/Box.h"

namespace tendrio::scenes {

/// "SpecialOfferButton", inactive, in a square box.
game::SpecialOfferButtonView& AddSpecialOfferButton(RectTransform& hud, const Box& box);

/// Each is inactive, fills the overlay's card and is named as its function is: "SpecialOfferPanel" and so on.
game::SpecialOfferView& AddSpecialOfferPanel(RectTransform& card);
game::NoAdsOfferView& AddNoAdsOfferPanel(RectTransform& card);
game::RateUsView& AddRateUsPanel(RectTransform& card);

inline constexpr char StoreLinksPath[] = "store/links.json";
/// The store's addresses: the resource registered at that path, or else the content file there. In the file, "{0}" in
/// `appPage` stands for `packageId`. They are empty while no store carries the game, and then nothing is opened.
game::RateUsView::StoreLinks ReadStoreLinks();

} // namespace tendrio::scenes
