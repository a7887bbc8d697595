/*
 * Keeps the skin slots, the apply button and the star balance in step with the selection, the
 * equipped skin and the wallet. A tap on a slot changes the selection alone; the apply button
 * equips it, buys and then equips it, or refuses. Both successful ways go through EquipSkin, which
 * writes the save and the config and tells the listeners. Wallet changes refresh the figure and
 * the button, except that `_isDeductingStars` leaves the figure to the purchase animation while
 * that runs.
 */
#include "game/ui/competition/skins/CustomizeView.h"

#include <algorithm>

#include "game/core/config/GameConfig.h"
#include "game/core/content/TendrioSkinCatalog.h"
#include "game/core/services/AnalyticsVocabulary.h"
#include "game/core/services/ISaveService.h"
#include "game/core/services/IWalletService.h"
#include "game/core/services/NullAnalyticsService.h"
#include "game/ui/competition/skins/SkinPurchaseEffect.h"
#include "game/ui/kit/ClickSound.h"
#include "game/ui/kit/Loc.h"
#include "platform/async/Waits.h"
#include "platform/base/Strings.h"

namespace tendrio::game {
namespace {

constexpr Color LockedTint{0.65f, 0.65f, 0.75f, 0.85f};

std::string SkinId(TendrioColor color) {
    return ToLower(TendrioSkinCatalog::GetSkin(color).name);
}

} // namespace

void CustomizeView::OnCreate() {
    widgets.closeBtn->OnClick.Subscribe(*this, &CustomizeView::Close);
    widgets.applyBtn->OnClick.Subscribe(*this, &CustomizeView::ClickApplyButton);
    _price = PriceTag(widgets.applyBtnText.Get(), widgets.starIcon->GetComponent<Image>(),
                      widgets.applyBtn->GetComponent<Image>());
    // The colour is copied into the handler, which therefore does not depend on the slot's place
    // in the vector.
    for (const SkinSlotUI& slot : widgets.slots)
        slot.button->OnClick.Subscribe(*this, [this, color = slot.color] { SelectSkin(color); });
    Loc::LocaleChanged().Subscribe(*this, &CustomizeView::ApplyStrings);
}

void CustomizeView::OnEnable() {
    // OnDisable dropped the subscription, so the balance may have changed unseen; this subscribes
    // again and rewrites it.
    FollowWallet();
    ApplyStrings();
}

void CustomizeView::OnDisable() {
    _walletChanged.Reset();
    _purchaseCts.Cancel();
    // A cancelled celebration does not reach its own reset, and a flag left set would freeze the
    // figure when the card reopens.
    _isDeductingStars = false;
}

void CustomizeView::Populate(TendrioColor equipped, IWalletService* wallet, ISaveService* save, GameConfig* config,
                             IAnalyticsService* analytics) {
    if (analytics) _analytics = analytics;
    _wallet = wallet;
    _save = save;
    _config = config;
    _selectedColor = _currentEquipped = save ? save->SelectedSkin() : equipped;
    _refused = false;
    // The refreshes read the services and colours set above, so they come last. ApplyStrings also
    // redraws the apply button.
    FollowWallet();
    ApplyStrings();
    RefreshSlots();
}

void CustomizeView::SelectSkin(TendrioColor color) {
    PlayClick();
    _selectedColor = color;
    _refused = false;
    const bool unlocked = IsSkinUnlocked(color);
    Analytics().SkinClicked(SkinId(color), unlocked ? "unlocked" : "locked");
    // A tap on a locked skin is reported twice: as a click and as an offer with its price.
    if (!unlocked) Analytics().SkinOfferShown(SkinId(color), SkinUnlockCost);
    RefreshSlots();
    RefreshApplyButton();
}

void CustomizeView::ClickApplyButton() {
    PlayClick();
    // The button is not interactable in this state, but the method is public and may be called
    // without it.
    if (_selectedColor == _currentEquipped) return;
    if (IsSkinUnlocked(_selectedColor)) {
        EquipSkin(_selectedColor);
    } else if (Stars() >= SkinUnlockCost) {
        BuySelectedSkin();
    } else {
        _shaker.Play(widgets.applyBtn->Rt(), 0.3f, 8, 10);
        // Set before the refresh, which reads it to show the note.
        _refused = true;
        RefreshApplyButton();
    }
}

void CustomizeView::Close() {
    PlayClick();
    OnClose.Raise();
}

const CustomizeView::SkinSlotUI* CustomizeView::GetSlot(TendrioColor color) const {
    // The result points into `widgets.slots` and holds only until that vector changes; null means
    // that no slot has the colour.
    const auto slot = std::ranges::find(widgets.slots, color, &SkinSlotUI::color);
    return slot == widgets.slots.end() ? nullptr : &*slot;
}

IAnalyticsService& CustomizeView::Analytics() const {
    // Stands in while no service is set, so callers can report without a null check.
    static NullAnalyticsService nobody;
    return _analytics ? *_analytics : nobody;
}

bool CustomizeView::IsSkinUnlocked(TendrioColor color) const {
    // Blue is the default skin and needs no save. Without a save the other colours count as
    // locked.
    return color == TendrioColor::Blue || (_save && _save->IsSkinUnlocked(color));
}

std::int64_t CustomizeView::Stars() const {
    return _wallet ? _wallet->Get(Currency::Star) : 0;
}

void CustomizeView::FollowWallet() {
    // Assigning the new subscription releases the former one, so a second Populate or OnEnable
    // does not leave two handlers running.
    _walletChanged = _wallet ? _wallet->Changed.SubscribeScoped([this] {
        RefreshBalance();
        RefreshApplyButton();
    })
                             : Subscription();
    RefreshBalance();
}

void CustomizeView::ApplyStrings() {
    widgets.titleText->SetText(ToUpper(Loc::GetOr("customize", "Customize")));
    RefreshApplyButton();
}

void CustomizeView::RefreshSlots() {
    for (const SkinSlotUI& slot : widgets.slots) {
        const bool unlocked = IsSkinUnlocked(slot.color);
        slot.frame->SetSprite(slot.color == _selectedColor ? widgets.slotSelectedSprite : widgets.slotNormalSprite);
        slot.icon->SetColor(unlocked ? Color::White() : LockedTint);
        slot.lockOverlay->SetActive(!unlocked);
        slot.equippedMark->SetActive(slot.color == _currentEquipped);
    }
}

void CustomizeView::RefreshApplyButton() {
    const bool equipped = _selectedColor == _currentEquipped;
    const bool forSale = !equipped && !IsSkinUnlocked(_selectedColor);
    widgets.applyBtn->GetComponent<Image>()->SetSprite(forSale ? widgets.unlockBtn : widgets.normalBtn);
    widgets.applyBtn->SetInteractable(!equipped);
    widgets.starIcon->SetActive(forSale);
    widgets.applyBtnText->SetText(equipped  ? Loc::GetOr("equipped", "Equipped")
                                  : forSale ? FormatValue(SkinUnlockCost)
                                            : Loc::GetOr("equip", "Equip"));
    // Passes true also when there is no price to pay. For a locked skin at 500, a balance of 499
    // gives false and 500 gives true.
    _price.Show(!forSale || Stars() >= SkinUnlockCost);
    // `_refused` can outlast a later purchase of the same skin; `forSale` is then false and hides
    // the note.
    widgets.refusalNote->SetActive(_refused && forSale);
    widgets.refusalNote->SetText(Loc::GetOr("skins_cant_afford", "You can't afford that yet."));
}

void CustomizeView::RefreshBalance() {
    if (!_isDeductingStars) widgets.starsCount->SetText(FormatValue(Stars(), "N0"));
}

void CustomizeView::BuySelectedSkin() {
    const TendrioColor color = _selectedColor;
    // Read before the spending, because the count-down starts from the old balance.
    const std::int64_t starsBefore = Stars();
    // The wallet is not null here: without one Stars() is 0, and ClickApplyButton does not get
    // this far. A refused spend leaves skin and save untouched.
    if (!_wallet->TrySpend(Currency::Star, SkinUnlockCost)) return;
    if (_save) _save->UnlockSkin(color);
    Analytics().SkinUnlocked(SkinId(color), "stars");
    Analytics().CurrencySpent(Currency::Star, SkinUnlockCost, AnalyticsScreens::Customize, "skin_unlock");
    // Comes after the unlock, since the refreshes inside ask the save whether the skin is still
    // locked.
    EquipSkin(color);
    // Restarting ends a celebration still running from an earlier purchase. The stars are already
    // spent, so a cancellation costs nothing but the animation.
    CelebratePurchase(starsBefore, _purchaseCts.Restart(DestroyToken()));
}

void CustomizeView::EquipSkin(TendrioColor color) {
    _selectedColor = _currentEquipped = color;
    if (_save) _save->SetSelectedSkin(color);
    if (_config) _config->tendrio.color = color;
    Analytics().SkinEquipped(SkinId(color));
    RefreshSlots();
    RefreshApplyButton();
    // Raised last, so that listeners find the save, the config and the card already updated.
    OnSkinSelected.Raise(color);
}

Task<> CustomizeView::CelebratePurchase(std::int64_t starsBefore, CancellationToken token) {
    PlayClick();
    _isDeductingStars = true;
    // EquipSkin has run, so the equipped colour is the bought one.
    const SkinSlotUI* slot = GetSlot(_currentEquipped);
    const SkinPurchaseEffect effect{.layer = Rt(),
                                    .source = widgets.applyBtn->Rt(),
                                    .starsContainer = widgets.starsContainer,
                                    .starsIcon = widgets.starsIcon,
                                    .starsCount = widgets.starsCount,
                                    .boughtSlot = slot ? &slot->button->Rt() : nullptr,
                                    .starsBefore = starsBefore,
                                    .starsAfter = starsBefore - SkinUnlockCost};
    // After a cancellation the figure belongs to the next purchase, or is written when the card next opens.
    co_await PlayPurchaseEffects(effect, token);
    // The flag goes first, or RefreshBalance would skip the write. It reads the wallet afresh:
    // after a count from 1200 to 700, 20 stars earned meanwhile make it 720.
    _isDeductingStars = false;
    RefreshBalance();
}

} // namespace tendrio::game
