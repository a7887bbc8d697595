#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "game/core/config/GameConfig.h"
#include "game/ui/root/UiViews.h"

namespace tendrio {
class Sprite;
}

namespace tendrio::game {

class IWalletService;
class Stage;

/// The special offer with its timed button on the HUD, and the no-ads offer.
class OfferScreens {
public:
    /// The card asks it again and again while it shows.
    using AdReadiness = std::function<bool()>;

    void ShowSpecialOfferButton(float duration);
    void HideSpecialOfferButton();

    bool HasSpecialOfferPanel();
    void ShowSpecialOffer(std::shared_ptr<IWalletService> wallet, const GameConfig& config, bool reviveOwned,
                          bool shieldOwned, bool energyOwned, AdReadiness isAdReady);
    void ShowSpecialOffer(std::shared_ptr<IWalletService> wallet, const GameConfig& config, bool reviveOwned,
                          bool shieldOwned, bool energyOwned, bool adReady);
    void RefreshSpecialOfferState(std::shared_ptr<IWalletService> wallet, bool reviveOwned, bool shieldOwned,
                                  bool energyOwned, AdReadiness isAdReady);
    void RefreshSpecialOfferState(std::shared_ptr<IWalletService> wallet, bool reviveOwned, bool shieldOwned,
                                  bool energyOwned, bool adReady);
    void PlaySpecialOfferPurchaseSuccess(SpecialOfferRewardType type, int cost, std::int64_t starsAfter,
                                         bool reviveOwned, bool shieldOwned, bool energyOwned);
    void PlaySpecialOfferInsufficientFeedback(SpecialOfferRewardType type);
    void PlaySpecialOfferCollectAllSuccess();

    /// False when the scene has no such card.
    bool ShowNoAdsOffer(std::string_view price, std::int64_t stars, std::int64_t gems,
                        std::shared_ptr<Sprite> skinIcon);
    void SetNoAdsOfferBusy(bool busy);
    bool NoAdsOfferVisible();
    /// On the menu, which must be showing: the rewards fly from where the card showed them.
    void PlayNoAdsRewards(std::int64_t stars, std::int64_t gems, std::shared_ptr<Sprite> skin, std::int64_t starsBefore,
                          std::int64_t gemsBefore);

protected:
    explicit OfferScreens(Stage& stage) : _stage(stage) {}
    void Connect();

private:
    void ConnectSpecialOffer();
    /// Looked for once; null when there is none.
    NoAdsOfferView* NoAdsOffer();

    Stage& _stage;
    Handle<NoAdsOfferView> _noAdsOffer;
    bool _noAdsOfferLooked = false;
};

} // namespace tendrio::game
