/*
 * Runs the sale of the no-ads offer, from the menu button to the rewards. A press opens the card,
 * or starts the purchase at once if the UI cannot show one. BuyNoAds sets _buying, which blocks
 * further presses and holds back the report until OnAnswer clears it. _reportDue and _result carry
 * the outcome of a showing to ReportNoAdsOffer, which runs when the card is hidden and again after
 * the shop's answer.
 */
#include "game/driver/menu/NoAdsOffer.h"

#include "game/core/content/TendrioSkinCatalog.h"
#include "game/core/services/AnalyticsVocabulary.h"
#include "game/driver/GameContext.h"
#include "game/driver/IRunFlow.h"
#include "game/ui/root/FenkUIRoot.h"
#include "platform/base/Strings.h"

namespace tendrio::game {
namespace {

constexpr std::string_view UnlockedByPurchase = "iap";

std::shared_ptr<Sprite> IconOf(std::optional<TendrioColor> skin) {
    return skin ? SkinIcon(*skin) : nullptr;
}

} // namespace

NoAdsOffer::NoAdsOffer(GameContext& game, IRunFlow& flow) : _game(game), _flow(flow) {
    RefreshNoAds();
    game.services.Shop->Changed.Subscribe(*this, &NoAdsOffer::RefreshNoAds);
    game.ui.OnBuyNoAds.Subscribe(*this, &NoAdsOffer::OnBuyNoAdsPressed);
    game.ui.OnNoAdsOfferBuy.Subscribe(*this, &NoAdsOffer::OnNoAdsOfferBuy);
    game.ui.OnNoAdsOfferClosed.Subscribe(*this, &NoAdsOffer::OnNoAdsOfferClosed);
    game.ui.OnNoAdsOfferHidden.Subscribe(*this, &NoAdsOffer::ReportNoAdsOffer);
    game.ui.OnPurchaseRewardLanded.Subscribe(*this, &NoAdsOffer::OnPurchaseRewardLanded);
    game.ui.OnPurchaseSkinLanded.Subscribe(*this, [this] { _game.Cue("sfx_new_best", HapticEvent::NewBest); });
}

NoAdsOffer::Rewards NoAdsOffer::OnOffer() const {
    const FenkServices& services = _game.services;
    std::optional<TendrioColor> skin = services.Shop->TryGetNoAdsSkin();
    // A skin the player already has is dropped, so it is neither shown nor reported as new.
    if (skin && services.Save->IsSkinUnlocked(*skin)) skin.reset();
    return {services.Shop->NoAdsReward(Currency::Star), services.Shop->NoAdsReward(Currency::Gem), skin};
}

void NoAdsOffer::RefreshNoAds() {
    const IShopService& shop = *_game.services.Shop;
    ISaveService& save = *_game.services.Save;
    _game.ui.SetNoAdsVisible(shop.NoAdsOffered());
    for (const TendrioColor color : AllTendrioColors) {
        // This runs at construction, on shop changes and after an answer, so the lock test keeps
        // an owned skin from being unlocked again.
        if (!save.IsSkinUnlocked(color) && shop.OwnsPurchasedSkin(color)) save.UnlockSkin(color);
    }
}

void NoAdsOffer::OnBuyNoAdsPressed() {
    if (_buying || _game.ui.RequiredProfileSetupVisible()) return;
    IShopService& shop = *_game.services.Shop;
    _game.Click(AnalyticsButtons::NoAds, AnalyticsScreens::MainMenu);
    shop.MarkNoAdsPriceExposed();

    const Rewards rewards = OnOffer();
    // False means that no card came up. The purchase then starts directly and no report falls due.
    if (!_game.ui.ShowNoAdsOffer(shop.NoAdsPrice().value_or(""), rewards.stars, rewards.gems, IconOf(rewards.newSkin)))
        return BuyNoAds();
    _reportDue = true;
    // Quit stands unless the player goes further: a press on buy makes it Clicked, and a completed
    // purchase makes it Success. A failed purchase leaves Clicked.
    _result = AnalyticsPopupResult::Quit;
}

void NoAdsOffer::OnNoAdsOfferBuy() {
    if (_buying) return;
    _game.ClickCue();
    _result = AnalyticsPopupResult::Clicked;
    BuyNoAds();
}

void NoAdsOffer::OnNoAdsOfferClosed() {
    if (_buying) return;
    _game.ClickCue();
    _flow.ShowMenu();
}

void NoAdsOffer::OnPurchaseRewardLanded(Currency currency) {
    if (currency == Currency::Gem) {
        _game.Cue("sfx_gem_collect", HapticEvent::GemCollect);
    } else {
        _game.Cue("sfx_star_collect", HapticEvent::StarCollect);
    }
}

void NoAdsOffer::BuyNoAds() {
    _buying = true;
    _game.ui.SetNoAdsOfferBusy(true);
    // The rewards are captured before the purchase, because RefreshNoAds may unlock the skin
    // before OnAnswer reads them, and OnOffer would then no longer name it as new.
    const auto onDone = [this, rewards = OnOffer()](bool bought) { OnAnswer(bought, rewards); };
    _game.services.Shop->BuyNoAds(AnalyticsOffers::NoAdsMainMenu, WhileAlive(*this, onDone));
}

void NoAdsOffer::OnAnswer(bool bought, const Rewards& rewards) {
    FenkUIRoot& ui = _game.ui;
    // Cleared first, since ReportNoAdsOffer does nothing while a purchase is running.
    _buying = false;
    ui.SetNoAdsOfferBusy(false);
    RefreshNoAds();
    if (bought) {
        _result = AnalyticsPopupResult::Success;
        if (const auto skin = rewards.newSkin)
            _game.Analytics().SkinUnlocked(ToLower(TendrioSkinCatalog::GetSkin(*skin).name), UnlockedByPurchase);
        if (ui.NoAdsOfferVisible()) {
            _flow.ShowMenu();
            // The price may have come out of the same wallet, so the counters start from what was left after paying.
            const IWalletService& wallet = *_game.services.Wallet;
            // With 500 stars in the wallet and a reward of 200, the counter starts at 300. A
            // wallet that holds less than the reward starts at 0.
            const std::int64_t starsLeft = std::max<std::int64_t>(0, wallet.Get(Currency::Star) - rewards.stars);
            const std::int64_t gemsLeft = std::max<std::int64_t>(0, wallet.Get(Currency::Gem) - rewards.gems);
            ui.PlayNoAdsRewards(rewards.stars, rewards.gems, IconOf(rewards.newSkin), starsLeft, gemsLeft);
        }
    }
    // A card that was hidden during the purchase could not report then, so its report goes out
    // here.
    if (!ui.NoAdsOfferVisible()) ReportNoAdsOffer();
}

void NoAdsOffer::ReportNoAdsOffer() {
    // The order matters: while buying, the flag is left set for the later call. Otherwise the
    // exchange clears it, so a second call sends nothing.
    if (_buying || !std::exchange(_reportDue, false)) return;
    _game.Analytics().PopUpShown(AnalyticsOffers::NoAdsMainMenu, _result, AnalyticsScreens::MainMenu,
                                 AnalyticsPopupType::IapOffer);
}

} // namespace tendrio::game
