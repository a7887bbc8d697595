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

/// The store's addresses, as content/store/links.json sets them.
game::RateUsView::StoreLinks ReadStoreLinks();

} // namespace tendrio::scenes
