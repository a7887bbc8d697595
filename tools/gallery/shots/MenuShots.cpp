/*
 * Puts the menu through its states in one sitting, from bare to overfull. The UI and the wallet
 * carry over from shot to shot, so each step builds on the balance and flags left by the steps
 * before it. Figures passed to the animations are typed by hand and have to be kept in step with
 * the wallet.
 */
#include "game/core/content/TendrioSkinCatalog.h"
#include "platform/graphics/Sprite.h"
#include "platform/scene/Resources.h"
#include "tools/gallery/shots/Shots.h"

namespace tendrio::gallery {

using namespace game;

void ShootMenu(Gallery& gallery) {
    FenkUIRoot& ui = gallery.Ui();
    IWalletService& wallet = *gallery.Wallet();
    const auto pinkHero = Resources::Load<Sprite>(TendrioSkinCatalog::GetSkin(TendrioColor::Pink).icon);
    ui.SetWallet(gallery.Wallet());

    ui.ShowMenu(GameMode::Endless, 0, 0);
    ui.SetPlayerName("");
    ui.SetTimeTrialEnabled(false);
    ui.SetChallengerVisible(false);
    gallery.Shot("fewest-features");

    wallet.Add(Currency::Star, 340);
    wallet.Add(Currency::Gem, 50);
    ui.SetGemCurrencyEnabled(true);
    ui.SetTimeTrialEnabled(true);
    ui.SetChallengerVisible(true);
    ui.SetNoAdsVisible(true);
    ui.SetVersusLock(false, 20);
    ui.SetPlayerName("Player4821");
    ui.ShowMenu(GameMode::Endless, 1260, 415);
    gallery.Shot("versus-locked");
    // The wallet holds 50 gems, so a price of 20 can be paid and one of 60 cannot.
    ui.SetVersusLock(false, 60);
    gallery.Shot("versus-too-few-gems");
    ui.SetVersusLock(false, 20);

    ui.PlayVersusUnlock(50, 20);
    wallet.TrySpend(Currency::Gem, 20);
    gallery.Shot("unlocking", 0.62f);
    gallery.Wait(1.5f);

    ui.SetNoAdsVisible(false);
    // The last two figures match the wallet by now: 340 stars, and 50 gems less the 20 spent on
    // the unlock.
    ui.PlayNoAdsRewards(1000, 50, pinkHero, 340, 30);
    gallery.Shot("rewards", 1.25f);
    gallery.Wait(1);

    wallet.Add(Currency::Star, LongNumber);
    wallet.Add(Currency::Gem, LongNumber);
    ui.SetPlayerName(LongName);
    ui.SetTendrioIcon(pinkHero);
    ui.ShowMenu(GameMode::TimeTrial, LongNumber, LongNumber);
    gallery.Shot("longest");
}

} // namespace tendrio::gallery
