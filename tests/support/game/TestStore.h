#pragma once

#include "platform/scene/Resources.h"
#include "scenes/screens/offers/OfferScreens.h"

namespace tendrio {

/// The shipped content names no store. Screens and services that are built after this call know one.
inline void GivenAStore() {
    Resources::RegisterValue(scenes::StoreLinksPath,
                             game::RateUsView::StoreLinks{.appPage = "https://store.example.com/com.tendrio.game",
                                                          .frontPage = "https://store.example.com/"});
}

} // namespace tendrio
