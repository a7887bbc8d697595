#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/core/content/TendrioColor.h"
#include "game/core/services/Currency.h"
#include "platform/base/Handle.h"

namespace tendrio::game {

class GameContext;
class IRunFlow;

/// The menu's offer to be rid of ads. The shop grants it, with its stars, gems and skin; this shows the card, flies the
/// rewards into the menu and reports once how each showing ended.
class NoAdsOffer : public Tracked {
public:
    NoAdsOffer(GameContext& game, IRunFlow& flow);

private:
    /// As things stand before a purchase.
    struct Rewards {
        std::int64_t stars;
        std::int64_t gems;
        /// None when there is none, or the player has it already.
        std::optional<TendrioColor> newSkin;
    };

    Rewards OnOffer() const;
    void RefreshNoAds();

    void OnBuyNoAdsPressed();
    void OnNoAdsOfferBuy();
    void OnNoAdsOfferClosed();
    void OnPurchaseRewardLanded(Currency currency);

    void BuyNoAds();
    void OnAnswer(bool bought, const Rewards& rewards);
    void ReportNoAdsOffer();

    GameContext& _game;
    IRunFlow& _flow;
    bool _buying = false;
    bool _reportDue = false;
    std::string_view _result;
};

} // namespace tendrio::game
