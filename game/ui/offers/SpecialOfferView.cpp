/*
 * Draws three rewards with their prices against the wallet's stars, and animates the outcome that
 * the driver reports. Populate and Refresh store the state, and RefreshUI derives the whole card
 * from it. While `_isAnimatingPurchase` is set, Refresh and ApplyStrings leave the rows alone, and
 * the end of the animation, or the start of the next, draws what they stored. Each Play operation
 * goes through BeginAnimation, so one sequence at a time holds the live token.
 */
#include "game/ui/offers/SpecialOfferView.h"

#include <algorithm>

#include "game/core/services/IWalletService.h"
#include "game/ui/kit/Flyer.h"
#include "game/ui/kit/Loc.h"
#include "game/ui/kit/Scaling.h"
#include "game/ui/kit/Theme.h"
#include "kit/audio/AudioManager.h"
#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/base/Strings.h"

namespace tendrio::game {
namespace {

using enum EaseType;

constexpr float OwnedAlpha = 0.35f;
constexpr float UnaffordableAlpha = 0.65f;
constexpr float PauseBeforeClosing = 0.35f;

// Interaction, raycasts, button and mark change together, so a row shows either its buy button or
// its owned mark.
void SetBuyable(const SpecialOfferView::Row& row, bool buyable) {
    row.btn->SetInteractable(buyable);
    row.group->SetBlocksRaycasts(buyable);
    row.btn->SetActive(buyable);
    row.ownedMark->SetActive(!buyable);
}

// Fades to the same alpha that DrawRow sets for an owned row, so the redraw that follows causes no
// jump.
void Retire(const SpecialOfferView::Row& row, const CancellationToken& token) {
    SetBuyable(row, false);
    UITween::DOFade(row.group, OwnedAlpha, 0.2f, EaseOutQuad, token);
}

} // namespace

// The rows must stand in the order of the enum, because RewardOf uses its value as the index. Each
// reward refers to one of this view's own events, which are declared earlier and so already exist.
SpecialOfferView::SpecialOfferView(Widgets widgets)
    : _widgets(std::move(widgets)),
      _rewards{{{_widgets.revive, "freerevive", "freerevive_detail", OnBuyRevive},
                {_widgets.energy, "energyboost", "energyboost_detail", OnBuyEnergyBoost},
                {_widgets.shield, "freeshield", "freeshield_detail", OnBuyShield}}} {
    SetCosts({});
}

void SpecialOfferView::OnCreate() {
    for (Reward& reward : _rewards) {
        // Capturing by reference is sound because the reward lives in the `_rewards` member, not
        // in a local copy.
        reward.row.btn->OnClick.Subscribe(*this, [&reward] { reward.onBuy.Raise(); });
        reward.price = PriceTag(reward.row.costText.Get(), reward.row.costIcon.Get(), reward.row.btn->TargetGraphic());
    }
    _widgets.collectAllBtn->OnClick.Subscribe(*this, [this] { OnWatchAd.Raise(); });
    _widgets.closeBtn->OnClick.Subscribe(*this, [this] { OnClose.Raise(); });
    Loc::LocaleChanged().Subscribe(*this, &SpecialOfferView::ApplyStrings);
}

void SpecialOfferView::OnFrame() {
    // Readiness can change at any moment, so it is polled. During a purchase the new ownership is
    // already stored, and an update now would remove the collect-all button before the stars have
    // flown.
    if (!_isAnimatingPurchase) UpdateCollectAllButton();
}

void SpecialOfferView::Populate(std::shared_ptr<IWalletService> wallet, const GameConfig& config, bool reviveOwned,
                                bool shieldOwned, bool energyOwned, AdReadiness isAdReady) {
    SetCosts(config.specialOffer);
    for (Reward& reward : _rewards) reward.refused = false;
    // Assigned here because an empty callback has to replace the old one, whereas Refresh takes an
    // empty one to mean "keep". That is why Refresh is handed an empty callback below.
    _isAdReady = std::move(isAdReady);
    _isAnimatingPurchase = false;
    ApplyStrings();
    Refresh(std::move(wallet), reviveOwned, shieldOwned, energyOwned, AdReadiness());
}

void SpecialOfferView::Populate(std::shared_ptr<IWalletService> wallet, const GameConfig& config, bool reviveOwned,
                                bool shieldOwned, bool energyOwned, bool adReady) {
    // The flag is wrapped as a callback that gives the same answer in each frame, until another
    // callback replaces it.
    Populate(std::move(wallet), config, reviveOwned, shieldOwned, energyOwned, [adReady] { return adReady; });
}

void SpecialOfferView::Refresh(std::shared_ptr<IWalletService> wallet, bool reviveOwned, bool shieldOwned,
                               bool energyOwned, AdReadiness isAdReady) {
    // Wallet, ownership and callback are stored even during a purchase's animation; just the
    // redraw is put off.
    _wallet = std::move(wallet);
    SetOwned(reviveOwned, shieldOwned, energyOwned);
    if (isAdReady) _isAdReady = std::move(isAdReady);
    if (!_isAnimatingPurchase) RefreshUI();
}

void SpecialOfferView::Refresh(std::shared_ptr<IWalletService> wallet, bool reviveOwned, bool shieldOwned,
                               bool energyOwned, bool adReady) {
    Refresh(std::move(wallet), reviveOwned, shieldOwned, energyOwned, [adReady] { return adReady; });
}

void SpecialOfferView::PlayPurchaseSuccess(SpecialOfferRewardType type, int cost, std::int64_t starsAfter,
                                           bool reviveOwned, bool shieldOwned, bool energyOwned) {
    // Comes before SetOwned: if it cuts off an earlier purchase it redraws the card, and this row
    // should still look unbought then.
    const CancellationToken token = BeginAnimation();
    SetOwned(reviveOwned, shieldOwned, energyOwned);
    AnimatePurchase(RewardOf(type).row, cost, starsAfter, token);
}

void SpecialOfferView::PlayInsufficientFeedback(SpecialOfferRewardType type) {
    Reward& reward = RewardOf(type);
    // Stays set after the animation, so later redraws keep the explanation for as long as the
    // balance falls short.
    reward.refused = true;
    DrawRow(reward, _wallet ? _wallet->Get(Currency::Star) : 0);
    const CancellationToken token = BeginAnimation();
    _balanceShaker.Play(*_widgets.starsContainer, 0.28f, 6, 8);
    Scaling::Punch(_widgets.starsContainer, 1.15f, 0.08f, 0.18f, token);
}

void SpecialOfferView::PlayCollectAllSuccess() {
    SetOwned(true, true, true);
    AnimateCollectAllAndClose(BeginAnimation());
}

SpecialOfferView::Reward& SpecialOfferView::RewardOf(SpecialOfferRewardType type) {
    // A value beyond `Shield` is clamped to the last row, so the index stays inside the array.
    return _rewards[static_cast<std::size_t>(std::min(type, SpecialOfferRewardType::Shield))];
}

// The flags come as revive, shield, energy, while the rows stand as revive, energy, shield. Going
// through RewardOf keeps the two orders from being mixed up.
void SpecialOfferView::SetOwned(bool revive, bool shield, bool energy) {
    RewardOf(SpecialOfferRewardType::Revive).owned = revive;
    RewardOf(SpecialOfferRewardType::Shield).owned = shield;
    RewardOf(SpecialOfferRewardType::EnergyBoost).owned = energy;
}

void SpecialOfferView::SetCosts(const SpecialOfferConfig& config) {
    RewardOf(SpecialOfferRewardType::Revive).cost = config.reviveCost;
    RewardOf(SpecialOfferRewardType::Shield).cost = config.shieldCost;
    RewardOf(SpecialOfferRewardType::EnergyBoost).cost = config.energyBoostCost;
}

bool SpecialOfferView::AllOwned() const {
    return std::ranges::all_of(_rewards, &Reward::owned);
}

void SpecialOfferView::ApplyStrings() {
    _widgets.titleText->SetText(ToUpper(Loc::Get("specialoffer")));
    _widgets.collectAllText->SetText(ToUpper(Loc::Get("collectall")));
    // Titles are written even during a purchase, as RefreshUI does not touch them and would not
    // catch up later.
    for (const Reward& reward : _rewards) reward.row.title->SetText(Loc::Get(reward.titleKey));
    if (!_isAnimatingPurchase) {
        const std::int64_t balance = _wallet ? _wallet->Get(Currency::Star) : 0;
        for (const Reward& reward : _rewards) DrawRow(reward, balance);
    }
    ShowFootnote();
}

void SpecialOfferView::RefreshUI() {
    const std::int64_t balance = _wallet ? _wallet->Get(Currency::Star) : 0;
    ShowBalance(balance);
    for (const Reward& reward : _rewards) {
        // A row that costs too much stays tappable, so that the driver can say no.
        SetBuyable(reward.row, !reward.owned);
        DrawRow(reward, balance);
    }
    ShowFootnote();
    UpdateCollectAllButton();
}

void SpecialOfferView::DrawRow(const Reward& reward, std::int64_t balance) {
    const Row& row = reward.row;
    // With a cost of 50 and a balance of 30 this is 20, so the row dims to 0.65 and, after a
    // refused tap, names the 20 missing stars. An owned row lacks nothing, whatever it costs.
    const std::int64_t lacking = reward.owned ? 0 : std::max<std::int64_t>(reward.cost - balance, 0);
    row.group->SetAlpha(reward.owned ? OwnedAlpha : lacking > 0 ? UnaffordableAlpha : 1);
    row.costText->SetText(std::to_string(reward.cost));
    reward.price.Show(lacking == 0);

    const bool saysWhy = reward.refused && lacking > 0;
    row.detail->SetText(saysWhy ? Format(Loc::Get("specialoffer_short"), lacking) : Loc::Get(reward.detailKey));
    row.detail->SetColor(saysWhy ? PriceTag::ShortFigure : theme::Dim);
}

void SpecialOfferView::ShowFootnote() {
    _widgets.footnote->SetText(Loc::Get(AllOwned() ? "specialoffer_all_owned" : "specialoffer_footnote"));
}

// The button and the footnote share one condition, so exactly one of them is switched on.
void SpecialOfferView::UpdateCollectAllButton() {
    const bool shown = !AllOwned() && IsAdReady();
    _widgets.collectAllBtn->SetActive(shown);
    _widgets.footnote->SetActive(!shown);
}

void SpecialOfferView::ShowBalance(std::int64_t stars) {
    _widgets.starsCountText->SetText(std::to_string(stars));
}

void SpecialOfferView::StopAnimation() {
    _animation.Cancel();
    // A cancelled purchase does not reach the line that clears this flag. Left set, it would block
    // redraws and the polling in OnFrame.
    _isAnimatingPurchase = false;
    _balanceShaker.Stop();
    _widgets.starsContainer->SetLocalScale(1);
    // The collect-all sequence ends with the buttons at 1.06, so they are brought back here.
    for (const Reward& reward : _rewards) reward.row.btn->Rt().SetLocalScale(1);
}

CancellationToken SpecialOfferView::BeginAnimation() {
    // A purchase cut short may leave the balance at a figure between two stars and its row not yet
    // retired. The redraw brings both up to date.
    if (_isAnimatingPurchase) RefreshUI();
    StopAnimation();
    return _animation.Restart(DestroyToken());
}

// The row is taken by value, so the coroutine has its own copy of the handles across its waits.
Task<> SpecialOfferView::AnimatePurchase(Row row, int cost, std::int64_t starsAfter, CancellationToken token) {
    constexpr int StarCount = 6;
    constexpr float LaunchInterval = 0.055f;
    _isAnimatingPurchase = true;
    // The label keeps its figure until the first star lands.
    const std::int64_t starsBefore = SaturatingAdd(starsAfter, cost);

    for (int star = 1; star <= StarCount; ++star) {
        // Rounding the running total, not each share, makes the last star land on the exact
        // balance. For a cost of 50 the totals are 8, 17, 25, 33, 42 and 50, so a balance of 120
        // steps through 112, 103, 95, 87 and 78 to 70.
        const int paid = RoundToInt(static_cast<double>(cost) * star / StarCount);
        // Not awaited, so that the flights overlap and a new star leaves every 0.055 s.
        FlyOneStar(LocalPointIn(Rt(), row.btn->Rt()), starsBefore - paid, token);
        co_await Delay(LaunchInterval, token);
    }
    co_await Delay(0.4f, token);

    ShowBalance(starsAfter);
    Retire(row, token);
    AudioManager::Trigger("sfx_gem_collect");
    // Decided before the pause, so a Refresh during it cannot change whether the card closes.
    const bool closing = AllOwned();
    if (closing) co_await Delay(PauseBeforeClosing, token);

    _isAnimatingPurchase = false;
    // Draws whatever Refresh or a change of locale had to put off while the flag was set.
    RefreshUI();
    if (closing) OnClose.Raise();
}

// Start and target are both converted to the card's own space, since the icon and the button sit
// under different parents. If the flight is cancelled, the code after the wait does not run, so a
// stopped star cannot overwrite a newer balance.
Task<> SpecialOfferView::FlyOneStar(Vector2 target, std::int64_t balanceOnLanding, CancellationToken token) {
    constexpr Vector2 Size{56, 56};
    constexpr FlightPlan Flight{.hopMin = {-24, 8},
                                .hopMax = {24, 28},
                                .popSeconds = 0.1f,
                                .hopSeconds = 0.1f,
                                .glideSeconds = 0.32f,
                                .popScale = 1.25f,
                                .landScale = 0.95f};
    const Image& icon = *_widgets.starIconImage;
    RectTransform& star = MakeFlyer(Rt(), "StarFlyer", Size, icon.GetSprite()).Rt();
    co_await Fly(star, LocalPointIn(Rt(), icon.Rt()), target, Flight, token);

    ShowBalance(balanceOnLanding);
    AudioManager::Trigger("sfx_star_collect");
}

// OnClose follows after about 3 * 0.05 + 0.35 = 0.5 s. Hiding the card or starting another Play
// operation before then cancels the sequence, and the event is not raised.
Task<> SpecialOfferView::AnimateCollectAllAndClose(CancellationToken token) {
    RefreshUI();
    for (const Reward& reward : _rewards) {
        Scaling::To(reward.row.btn->Rt(), 1.06f, 0.1f, EaseOutQuad, token);
        co_await Delay(0.05f, token);
    }
    co_await Delay(PauseBeforeClosing, token);
    OnClose.Raise();
}

} // namespace tendrio::game
