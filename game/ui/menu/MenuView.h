#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/core/services/IWalletService.h"
#include "game/core/sim/GameMode.h"
#include "game/ui/kit/PriceTag.h"
#include "game/ui/kit/Shaker.h"
#include "game/ui/menu/PurchaseRewards.h"
#include "platform/async/Task.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"

namespace tendrio::game {

class RewardsEffect;
class VersusUnlockEffect;

/// The home screen: a card for each mode, which starts a run, the player's profile and balances, and the doors to all
/// else. The balances follow the wallet, except while an effect counts them itself.
class MenuView final : public UiComponent {
public:
    static constexpr float CardHeight = 470;

    /// These buttons are found by name anywhere below the menu, and may be missing.
    static constexpr std::string_view ChallengerButtonName = "ChallengerModeButton";
    static constexpr std::string_view CustomizeButtonName = "CustomizeButton";
    static constexpr std::string_view NoAdsButtonName = "NoAds";

    struct ModeCard {
        /// All the rest is on or below it.
        Handle<Button> button;
        Handle<Image> card;
        Handle<Outline> outline;
        Handle<Label> check;
        Handle<Label> best;
    };

    struct Counter {
        Handle<RectTransform> container;
        /// What flies to or from the counter is a copy of it.
        Handle<Image> icon;
        Handle<Label> count;
    };

    struct Widgets {
        ModeCard endless;
        ModeCard timeTrial;
        Handle<RectTransform> profileContainer;
        Handle<Image> profileIcon;
        Handle<Label> profileNameText;
        Handle<Button> editProfileBtn;
        Handle<Label> menuKicker;
        Counter stars;
        Counter gems;
        /// Where gems that are spent fly from, and what shakes when there are too few.
        Handle<RectTransform> gemFlyFrom;
        Handle<Button> versusBtn;
        Handle<Image> versusBtnImage;
        std::shared_ptr<Sprite> versusUnlockedSprite;
        Handle<RectTransform> versusLockOverlay;
        Handle<Label> versusLockLabel;
        Handle<Button> ranksBtn;
        Handle<Button> settingsBtn;
        Handle<Button> rateUsBtn;
    };

    /// Times are in seconds, the size in canvas units.
    struct Tuning {
        std::string versusLockFormat = "Unlock with {0}";
        int gemFlyCount = 7;
        float gemFlyDuration = 0.34f;
        float gemFlyStagger = 0.075f;
        int rewardFlyCount = 8;
        float rewardFlyDuration = 0.5f;
        float skinFlySize = 150;
    } tuning;

    explicit MenuView(Widgets widgets) : _widgets(std::move(widgets)) {}

    void Populate(GameMode selected, int bestEndless, int bestTimeTrial);
    void SetPlayerName(std::string_view name);
    void SetTendrioIcon(std::shared_ptr<Sprite> icon);
    void SetWallet(std::shared_ptr<IWalletService> wallet);
    void SetGemCurrencyEnabled(bool enabled);
    void SetTimeTrialEnabled(bool enabled);
    void SetVersusLock(bool unlocked, int gemCost);
    void SetChallengerVisible(bool visible);
    void SetNoAdsVisible(bool visible);

    void PlayVersusUnlock(std::int64_t gemsBefore, int cost);
    /// Only while the menu shows.
    void PlayPurchaseRewards(const PurchaseRewards& rewards);
    void ShakeGems();

    Event<GameMode> OnSelectMode;
    /// Right after `OnSelectMode`.
    Event<> OnStart;
    Event<> OnOpenVersus;
    Event<> OnUnlockVersus;
    Event<GameMode> OnOpenLeaderboard;
    Event<> OnOpenSettings;
    Event<> OnOpenRateUs;
    Event<> OnEditUsername;
    Event<> OnOpenChallenger;
    Event<> OnOpenCustomize;
    Event<> OnBuyNoAds;
    Event<> OnUnlockGemLanded;
    Event<> OnUnlockCelebrate;
    Event<Currency> OnRewardLanded;
    Event<> OnSkinRewardLanded;

private:
    friend class MenuEntrance;
    friend class RewardsEffect;
    friend class VersusUnlockEffect;

    void OnAttach() override;
    void OnCreate() override;
    void OnEnable() override { RefreshWallet(); }
    void OnDestroy() override { SetWallet(nullptr); }

    void BindNamedButtons();
    void Bind(Button* button, Event<>& event);
    void StartRun(GameMode mode);
    void ShowSelection();
    void RefreshWallet();
    void ShowVersusPrice();
    const Counter& CounterOf(Currency currency) const;
    void ShowBalance(Currency currency, std::int64_t balance);

    Widgets _widgets;
    Handle<Button> _challengerBtn;
    Handle<Button> _customizeBtn;
    Handle<Button> _noAdsBtn;
    Handle<VersusUnlockEffect> _unlock;
    Handle<RewardsEffect> _rewards;
    Shaker _gemShaker;

    std::shared_ptr<IWalletService> _wallet;
    Subscription _walletChanges;
    GameMode _selectedMode = GameMode::Endless;
    bool _timeTrialEnabled = true;
    bool _gemCurrencyEnabled = false;
    bool _versusUnlocked = true;
    int _versusCost = 0;
    PriceTag _versusPrice;
};

} // namespace tendrio::game
