/*
 * Shows the menu's modes, profile, balances and prices, and turns button clicks into events for
 * others to act on. OnAttach finds the buttons that are known by name and creates the effects,
 * while OnCreate subscribes the buttons held in _widgets. The setters push state in from outside,
 * but balances are read from the wallet, whose Changed event leads to RefreshWallet. That method
 * holds back while an effect plays, so the counters the effect is concerned with are not
 * overwritten.
 */
#include "game/ui/menu/MenuView.h"

#include <algorithm>

#include "game/ui/kit/Theme.h"
#include "game/ui/menu/effects/MenuEntrance.h"
#include "game/ui/menu/effects/RewardsEffect.h"
#include "game/ui/menu/effects/VersusUnlockEffect.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"

namespace tendrio::game {
namespace {

struct CardLook {
    Color outline;
    Color card;
};

// Both selected looks raise the outline's alpha from 40 to 200, and the mode decides the hue.
constexpr CardLook Unselected{Color::Bytes(133, 177, 255, 40), {0.1f, 0.13f, 0.3f, 0.92f}};
constexpr CardLook EndlessSelected{Color::Bytes(119, 226, 255, 200), {0.14f, 0.2f, 0.42f, 0.95f}};
constexpr CardLook TimeTrialSelected{Color::Bytes(255, 214, 120, 200), {0.2f, 0.16f, 0.3f, 0.95f}};

void Mark(const MenuView::ModeCard& mode, bool selected, const CardLook& selectedLook) {
    const CardLook& look = selected ? selectedLook : Unselected;
    mode.outline->SetEffectColor(look.outline);
    mode.card->SetColor(look.card);
    mode.check->SetActive(selected);
}

/// An entrance skips what is hidden, so a piece that was hidden in the middle of one may still have no size.
void ShowPiece(RectTransform& piece, bool visible) {
    constexpr float NearZero = 0.001f;
    piece.SetActive(visible);
    // A uniform scale s has the squared length 3s², so anything below about 0.018 counts as no
    // size.
    if (visible && piece.LocalScale().SqrMagnitude() < NearZero) piece.SetLocalScale(1);
}

std::string LockText(std::string_view format, int cost) {
    try {
        return Format(format, cost);
    } catch (const FormatError&) {
        // A malformed pattern costs only the wording: a price of 50 then reads "50".
        return std::to_string(cost);
    }
}

Button* FindButton(const GameObject& menu, std::string_view name) {
    const GameObject* object = menu.FindDescendant(name);
    return object ? object->GetComponent<Button>() : nullptr;
}

void WarnMissing(std::string_view name, std::string_view consequence) {
    Log::Warning("[Menu] no '{}' found under the menu, so {}. Check the object name -- it is matched exactly.", name,
                 consequence);
}

} // namespace

void MenuView::OnAttach() {
    UiComponent::OnAttach();
    BindNamedButtons();
    Rt().Add<MenuEntrance>(*this);
    // Both effects are kept because their IsPlaying decides what may be refreshed. ShowVersusPrice
    // uses _unlock unchecked, so this has to run before SetVersusLock or SetWallet.
    _unlock = Rt().Add<VersusUnlockEffect>(*this);
    _rewards = Rt().Add<RewardsEffect>(*this);
}

void MenuView::OnCreate() {
    _widgets.endless.button->OnClick.Subscribe(*this, [this] { StartRun(GameMode::Endless); });
    // The flag is read at the click, as is _versusUnlocked below, so the setters can change what a
    // button does without subscribing again.
    _widgets.timeTrial.button->OnClick.Subscribe(*this, [this] {
        if (_timeTrialEnabled) StartRun(GameMode::TimeTrial);
    });
    _widgets.versusBtn->OnClick.Subscribe(*this, [this] { (_versusUnlocked ? OnOpenVersus : OnUnlockVersus).Raise(); });
    _widgets.ranksBtn->OnClick.Subscribe(*this, [this] { OnOpenLeaderboard.Raise(_selectedMode); });
    Bind(_widgets.settingsBtn.Get(), OnOpenSettings);
    Bind(_widgets.rateUsBtn.Get(), OnOpenRateUs);
    Bind(_widgets.editProfileBtn.Get(), OnEditUsername);
    if (const RectTransform* plate = _widgets.versusLockOverlay.Get()) {
        // The coin is optional: without a Price/Icon below the overlay the tag is made with no
        // image.
        const GameObject* coin = plate->Owner().Find("Price/Icon");
        _versusPrice = PriceTag(_widgets.versusLockLabel.Get(), coin ? coin->GetComponent<Image>() : nullptr, nullptr);
    }
}

void MenuView::BindNamedButtons() {
    _challengerBtn = FindButton(Owner(), ChallengerButtonName);
    _customizeBtn = FindButton(Owner(), CustomizeButtonName);
    _noAdsBtn = FindButton(Owner(), NoAdsButtonName);
    if (!_challengerBtn) WarnMissing(ChallengerButtonName, "Challenger Mode has no button");
    if (!_noAdsBtn) WarnMissing(NoAdsButtonName, "No Ads cannot be bought");
    // Bind skips null, so a menu without one of these buttons still works. A missing customize
    // button passes without a warning.
    Bind(_challengerBtn.Get(), OnOpenChallenger);
    Bind(_customizeBtn.Get(), OnOpenCustomize);
    Bind(_noAdsBtn.Get(), OnBuyNoAds);
}

void MenuView::Bind(Button* button, Event<>& event) {
    // The event is captured by reference and must live as long as the subscription.
    if (button) button->OnClick.Subscribe(*this, [&event] { event.Raise(); });
}

void MenuView::StartRun(GameMode mode) {
    // The mode is raised before the start, so that a listener to OnStart can rely on it. The
    // marked card does not change here, only in Populate.
    OnSelectMode.Raise(mode);
    OnStart.Raise();
}

void MenuView::Populate(GameMode selected, int bestEndless, int bestTimeTrial) {
    // With time trial off, a remembered choice of it becomes Endless, so the leaderboard is not
    // opened for a mode that is not offered.
    _selectedMode = _timeTrialEnabled ? selected : GameMode::Endless;
    _widgets.endless.best->SetText(std::to_string(bestEndless));
    _widgets.timeTrial.best->SetText(std::to_string(bestTimeTrial));
    ShowSelection();
    RefreshWallet();
}

void MenuView::ShowSelection() {
    const bool endless = _selectedMode == GameMode::Endless;
    Mark(_widgets.endless, endless, EndlessSelected);
    Mark(_widgets.timeTrial, !endless, TimeTrialSelected);
}

void MenuView::SetPlayerName(std::string_view name) {
    _widgets.profileNameText->SetText(name.empty() ? "Player" : name);
    _widgets.profileContainer->SetActive(true);
    _widgets.menuKicker->SetText("ENDLESS CAVERN DESCENT");
    _widgets.menuKicker->SetColor(theme::Cyan);
}

void MenuView::SetTendrioIcon(std::shared_ptr<Sprite> icon) {
    if (icon) _widgets.profileIcon->SetSprite(std::move(icon));
}

void MenuView::SetWallet(std::shared_ptr<IWalletService> wallet) {
    if (wallet == _wallet) return;
    _wallet = std::move(wallet);
    // The assignment lets go of the former wallet's subscription, and without a wallet an empty
    // one takes its place.
    _walletChanges = _wallet ? _wallet->Changed.SubscribeScoped([this] { RefreshWallet(); }) : Subscription();
    RefreshWallet();
}

void MenuView::RefreshWallet() {
    // A change during the rewards is not queued. The next call reads the balances afresh, so
    // nothing is lost by skipping this one.
    if (!_wallet || _rewards->IsPlaying()) return;
    ShowBalance(Currency::Star, _wallet->Get(Currency::Star));
    // During the unlock only the gem counter is held back, and the stars go on following the
    // wallet.
    if (_gemCurrencyEnabled && !_unlock->IsPlaying()) ShowBalance(Currency::Gem, _wallet->Get(Currency::Gem));
    ShowVersusPrice();
}

void MenuView::ShowVersusPrice() {
    // While the unlock plays, its gems are already spent, and the price it paid was payable.
    if (_unlock->IsPlaying()) return;
    // With a cost of 50, 49 gems give false and 50 give true. Without a wallet the price is shown
    // as payable.
    _versusPrice.Show(!_wallet || _wallet->Get(Currency::Gem) >= _versusCost);
}

const MenuView::Counter& MenuView::CounterOf(Currency currency) const {
    return currency == Currency::Gem ? _widgets.gems : _widgets.stars;
}

void MenuView::ShowBalance(Currency currency, std::int64_t balance) {
    CounterOf(currency).count->SetText(std::to_string(balance));
}

void MenuView::SetGemCurrencyEnabled(bool enabled) {
    _gemCurrencyEnabled = enabled;
    ShowPiece(*_widgets.gems.container, enabled);
    // The gem counter is not written while the currency is off, so it has to catch up when it is
    // turned on.
    RefreshWallet();
}

void MenuView::SetTimeTrialEnabled(bool enabled) {
    _timeTrialEnabled = enabled;
    // The selection must not stay on a card that is about to be hidden.
    if (!enabled) _selectedMode = GameMode::Endless;
    ShowPiece(_widgets.timeTrial.button->Rt(), enabled);
}

void MenuView::SetVersusLock(bool unlocked, int gemCost) {
    _versusUnlocked = unlocked;
    _widgets.versusLockOverlay->SetActive(!unlocked);
    if (unlocked) {
        _widgets.versusBtnImage->SetSprite(_widgets.versusUnlockedSprite);
    } else {
        _widgets.versusLockLabel->SetText(LockText(tuning.versusLockFormat, std::max(gemCost, 0)));
    }
    // Stored before the price is shown, because ShowVersusPrice compares the gems with it. A
    // negative cost counts as 0, here and in the label.
    _versusCost = std::max(gemCost, 0);
    ShowVersusPrice();
}

void MenuView::SetChallengerVisible(bool visible) {
    if (_challengerBtn) ShowPiece(_challengerBtn->Rt(), visible);
}

void MenuView::SetNoAdsVisible(bool visible) {
    if (_noAdsBtn) _noAdsBtn->SetActive(visible);
}

// Takes the balance from before the purchase, since the wallet has already been charged when this
// plays.
void MenuView::PlayVersusUnlock(std::int64_t gemsBefore, int cost) {
    _unlock->Play(gemsBefore, cost);
}

void MenuView::PlayPurchaseRewards(const PurchaseRewards& rewards) {
    // An inactive menu skips the effect altogether.
    if (IsActiveAndEnabled()) _rewards->Play(rewards);
}

void MenuView::ShakeGems() {
    // Play first ends a running shake and restores its position, so quick repeats do not make the
    // gems drift.
    _gemShaker.Play(*_widgets.gemFlyFrom, 0.28f, 6, 8);
}

} // namespace tendrio::game
