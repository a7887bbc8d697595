#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "game/core/config/GameConfig.h"
#include "game/ui/kit/PriceTag.h"
#include "game/ui/kit/Shaker.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"

namespace tendrio::game {

class IWalletService;

/// Three boosts for the present run, each for stars, or all for one ad. The card decides nothing: it raises what was
/// tapped, and the driver answers with one of the `Play` operations, each of which ends the one before.
class SpecialOfferView final : public UiComponent {
public:
    /// In design units.
    static constexpr float CardHeight = 540;

    /// Whether a rewarded ad is ready; asked in every frame.
    using AdReadiness = std::function<bool()>;

    struct Row {
        Handle<CanvasGroup> group;
        Handle<Label> title;
        /// What the reward does, or, after a tap that the stars could not pay, how many more it needs.
        Handle<Label> detail;
        Handle<Button> btn;
        Handle<Label> costText;
        /// The star beside the price.
        Handle<Image> costIcon;
        /// Shown in place of the buy button once the reward is owned.
        Handle<GameObject> ownedMark;
    };

    struct Widgets {
        Handle<Label> titleText;
        Handle<RectTransform> starsContainer;
        Handle<Image> starIconImage;
        Handle<Label> starsCountText;
        Row revive;
        Row energy;
        Row shield;
        Handle<Button> collectAllBtn;
        Handle<Label> collectAllText;
        /// Takes the place of the collect-all button while that is hidden: how to afford more, or that all is owned.
        Handle<Label> footnote;
        Handle<Button> closeBtn;
    };

    explicit SpecialOfferView(Widgets widgets);

    Event<> OnBuyRevive;
    Event<> OnBuyEnergyBoost;
    Event<> OnBuyShield;
    Event<> OnWatchAd;
    /// Also raised by the card itself once all three are owned and its animation has ended.
    Event<> OnClose;

    /// No wallet reads as no stars, and no callback as "ready".
    void Populate(std::shared_ptr<IWalletService> wallet, const GameConfig& config, bool reviveOwned, bool shieldOwned,
                  bool energyOwned, AdReadiness isAdReady);
    void Populate(std::shared_ptr<IWalletService> wallet, const GameConfig& config, bool reviveOwned, bool shieldOwned,
                  bool energyOwned, bool adReady);
    /// Without a callback the present one stays. During a purchase's animation the redraw waits for its end.
    void Refresh(std::shared_ptr<IWalletService> wallet, bool reviveOwned, bool shieldOwned, bool energyOwned,
                 AdReadiness isAdReady);
    void Refresh(std::shared_ptr<IWalletService> wallet, bool reviveOwned, bool shieldOwned, bool energyOwned,
                 bool adReady);

    void PlayPurchaseSuccess(SpecialOfferRewardType type, int cost, std::int64_t starsAfter, bool reviveOwned,
                             bool shieldOwned, bool energyOwned);
    /// Shakes the balance, the same for every type, and says under the type's row how many stars it lacks.
    void PlayInsufficientFeedback(SpecialOfferRewardType type);
    void PlayCollectAllSuccess();

private:
    struct Reward {
        Row row;
        const char* titleKey;
        const char* detailKey;
        Event<>& onBuy;
        int cost = 0;
        bool owned = false;
        /// A tap that the balance could not pay, until the row is bought or the card filled anew.
        bool refused = false;
        PriceTag price{};
    };

    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override { StopAnimation(); }

    Reward& RewardOf(SpecialOfferRewardType type);
    void SetOwned(bool revive, bool shield, bool energy);
    void SetCosts(const SpecialOfferConfig& config);
    bool AllOwned() const;
    bool IsAdReady() const { return !_isAdReady || _isAdReady(); }

    void ApplyStrings();
    void RefreshUI();
    void DrawRow(const Reward& reward, std::int64_t balance);
    void ShowFootnote();
    void UpdateCollectAllButton();
    void ShowBalance(std::int64_t stars);

    /// Leaves the balance and the buttons at rest.
    void StopAnimation();
    CancellationToken BeginAnimation();
    Task<> AnimatePurchase(Row row, int cost, std::int64_t starsAfter, CancellationToken token);
    Task<> FlyOneStar(Vector2 target, std::int64_t balanceOnLanding, CancellationToken token);
    Task<> AnimateCollectAllAndClose(CancellationToken token);

    Widgets _widgets;
    /// In the order of `SpecialOfferRewardType`.
    std::array<Reward, 3> _rewards;
    Shaker _balanceShaker;
    std::shared_ptr<IWalletService> _wallet;
    AdReadiness _isAdReady;
    bool _isAnimatingPurchase = false;
    CancellationSource _animation;
};

} // namespace tendrio::game
