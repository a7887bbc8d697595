#pragma once

#include <cstdint>
#include <string_view>

#include "game/core/content/TendrioColor.h"
#include "game/core/services/Answer.h"
#include "game/core/services/Currency.h"
#include "platform/base/Event.h"

namespace tendrio::game {

/// The no-ads offer, which may come with stars, gems and a skin.
class IShopService {
public:
    virtual ~IShopService() = default;

    virtual bool NoAdsOwned() const = 0;
    /// Whether the menu shows the offer's button.
    virtual bool NoAdsOffered() const = 0;
    /// The price as it is shown.
    virtual std::optional<std::string> NoAdsPrice() const = 0;
    virtual std::int64_t NoAdsReward(Currency currency) const = 0;
    virtual std::optional<TendrioColor> TryGetNoAdsSkin() const = 0;
    virtual bool OwnsPurchasedSkin(TendrioColor color) const = 0;

    virtual void MarkNoAdsPriceExposed() = 0;
    /// By the time that it answers true, the rewards are in the wallet and the skin is owned.
    virtual void BuyNoAds(std::string_view source, DoneCallback onDone) = 0;

    /// The offer or the grants changed.
    Event<> Changed;
};

} // namespace tendrio::game
