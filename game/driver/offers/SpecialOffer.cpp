/*
 * Sells three boosts for the current run, for stars one by one or all together for a rewarded ad.
 * OfferAtStart opens the card or shows the timed button, and an open card suspends the run until
 * Close resumes it. All state lives in _run, which BeginRun resets. Buy and OnAdFinished both go
 * through Grant, but the boosts take effect at different times: the shield at once, the energy
 * boost after the card closes, and the revive when TakeStoredRevive is called at the run's end.
 */
#include "game/driver/offers/SpecialOffer.h"

#include "game/core/services/AnalyticsVocabulary.h"
#include "game/driver/GameContext.h"
#include "game/driver/IRunFlow.h"
#include "game/ui/root/FenkUIRoot.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"

namespace tendrio::game {

// One row of the table below. Pointers to members name the event, the price and the claimed flag,
// so that Buy and Grant serve every boost without a branch for each.
struct SpecialOffer::Boost {
    SpecialOfferRewardType type;
    Event<> UiEvents::* onBuy;
    int SpecialOfferConfig::* cost;
    bool Progress::* claimed;
    // Its three names in analytics.
    std::string_view spentOn;
    std::string_view powerUpId;
    std::string_view button;
};

const SpecialOffer::Boost SpecialOffer::Boosts[] = {
    {SpecialOfferRewardType::Revive, &UiEvents::OnSpecialOfferBuyRevive, &SpecialOfferConfig::reviveCost,
     &Progress::reviveClaimed, "revive", "revive", AnalyticsButtons::SpecialOfferBuyRevive},
    {SpecialOfferRewardType::Shield, &UiEvents::OnSpecialOfferBuyShield, &SpecialOfferConfig::shieldCost,
     &Progress::shieldClaimed, "shield", "shield", AnalyticsButtons::SpecialOfferBuyShield},
    {SpecialOfferRewardType::EnergyBoost, &UiEvents::OnSpecialOfferBuyEnergyBoost, &SpecialOfferConfig::energyBoostCost,
     &Progress::energyClaimed, "energy_boost", "energy", AnalyticsButtons::SpecialOfferBuyEnergy},
};

SpecialOffer::SpecialOffer(GameContext& game, IRunFlow& flow) : _game(game), _flow(flow) {
    // The handler keeps a reference to the table row, which is valid for good because the table is
    // static.
    for (const Boost& boost : Boosts) (game.ui.*boost.onBuy).Subscribe(*this, [this, &boost] { Buy(boost); });
    game.ui.OnSpecialOfferWatchAd.Subscribe(*this, &SpecialOffer::OnWatchAd);
    game.ui.OnSpecialOfferClosed.Subscribe(*this, &SpecialOffer::Close);
    game.ui.OnSpecialOfferButtonTapped.Subscribe(*this, &SpecialOffer::OnButtonTapped);
    game.ui.OnSpecialOfferButtonExpired.Subscribe(*this, &SpecialOffer::Spend);
}

void SpecialOffer::BeginRun() {
    // This also discards a stored revive or a pending energy boost that the last run did not use.
    _run = {};
    _game.ui.HideSpecialOfferButton();
}

SpecialOfferVariant SpecialOffer::ActiveVariant() const {
    return _game.services.RemoteTuning->TryGetSpecialOfferVariant().value_or(_game.cfg.specialOffer.variant);
}

void SpecialOffer::OfferAtStart() {
    if (!_game.cfg.specialOffer.enabled || !_game.IsSolo() || _game.run.tutorial) return;
    if (ActiveVariant() == SpecialOfferVariant::AutoPopup) {
        ShowSpecialOfferPopup();
    } else {
        _game.ui.ShowSpecialOfferButton(_game.cfg.specialOffer.buttonTimerSeconds);
    }
    // Reached only by runs that may have an offer, so the others are not marked as exposed to the
    // variant.
    _game.services.RemoteTuning->MarkSpecialOfferVariantExposed();
}

void SpecialOffer::CheckInRunSpecialOffer() {
    if (!_run.secondChanceScore || _game.sim.score < *_run.secondChanceScore) return;
    // Cleared so that the button returns once. With a drawn score of 40, the first check at 40 or
    // more shows it and later checks stop at the line above.
    _run.secondChanceScore.reset();
    _game.ui.ShowSpecialOfferButton(_game.cfg.specialOffer.buttonTimerSeconds);
}

void SpecialOffer::Spend() {
    // An expired button ends here too, so a button that was ignored does not come back later in
    // the run.
    _run.spent = true;
    _run.secondChanceScore.reset();
    _game.ui.HideSpecialOfferButton();
}

void SpecialOffer::OnButtonTapped() {
    if (_run.spent || !_game.RunIsLive()) return;
    _game.Click(AnalyticsButtons::SpecialOfferOpen);
    // Spent before the card opens, so that closing this card with nothing taken does not draw a
    // score for another button.
    Spend();
    ShowSpecialOfferPopup();
}

void SpecialOffer::ShowSpecialOfferPopup() {
    if (!_game.ui.HasSpecialOfferPanel()) return;
    _run.cardOpen = true;
    _flow.SuspendRun();
    // Ad readiness is passed as a function, so the card can ask again while it is open.
    _game.ui.ShowSpecialOffer(_game.services.Wallet, _game.cfg, _run.reviveClaimed, _run.shieldClaimed,
                              _run.energyClaimed, [ads = _game.services.Ads] { return ads->RewardedReady(); });
}

void SpecialOffer::Close() {
    // While an ad plays its answer is still to come and may grant all the boosts, so the card has
    // to stay open.
    if (!_run.cardOpen || _run.adPlaying) return;
    _run.cardOpen = false;
    if (_run.spent || _run.reviveClaimed || _run.shieldClaimed || _run.energyClaimed) {
        Spend();
    } else {
        const SpecialOfferConfig& offer = _game.cfg.specialOffer;
        // The inner max keeps the range valid if the config has its bounds reversed: a minimum of
        // 50 and a maximum of 30 give the range 50 to 50.
        _run.secondChanceScore =
            Random::Range(offer.inRunButtonScoreMin, std::max(offer.inRunButtonScoreMin, offer.inRunButtonScoreMax));
    }
    _game.Click(AnalyticsButtons::SpecialOfferClose);
    _flow.ResumeRun();

    // A hero still hanging at the start cannot use the boost yet, so it stays pending until
    // StartPendingEnergyBoost is called again.
    _run.pendingEnergyBoost = _run.energyClaimed;
    if (!_game.sim.hangingStart) StartPendingEnergyBoost();
}

void SpecialOffer::StartPendingEnergyBoost() {
    if (std::exchange(_run.pendingEnergyBoost, false)) _game.sim.StartStarMode();
}

bool SpecialOffer::TakeStoredRevive() {
    // CanRevive comes first, so an end that cannot be undone leaves the stored revive in place.
    return _game.sim.CanRevive() && std::exchange(_run.freeReviveStored, false);
}

void SpecialOffer::Buy(const Boost& boost) {
    if (!_run.cardOpen || _run.*boost.claimed) return;
    IWalletService& wallet = *_game.services.Wallet;
    const int cost = _game.cfg.specialOffer.*boost.cost;
    // TrySpend is both the test and the payment. If it fails nothing is granted, and the card
    // stays open for another choice.
    if (!wallet.TrySpend(Currency::Star, cost)) {
        _game.ui.PlaySpecialOfferInsufficientFeedback(boost.type);
        _game.Cue("sfx_hook_miss", HapticEvent::NearMiss);
        return;
    }

    // The stars are gone by now, so the boost is granted before any reporting is tried.
    Grant(boost);
    Log::Exceptions([&] {
        _game.Analytics().CurrencySpent(Currency::Star, cost, AnalyticsScreens::SpecialOffer, boost.spentOn);
        ReportPurchase("stars", boost);
        _game.ReportClick(boost.button);
    });
    _game.ui.PlaySpecialOfferPurchaseSuccess(boost.type, cost, wallet.Get(Currency::Star), _run.reviveClaimed,
                                             _run.shieldClaimed, _run.energyClaimed);
}

void SpecialOffer::OnWatchAd() {
    IAdsService& ads = *_game.services.Ads;
    if (!_run.cardOpen || _run.adPlaying || !ads.RewardedReady()) return;
    Log::Exceptions([&] { _game.ReportClick(AnalyticsButtons::SpecialOfferWatchAd); });
    _game.ClickCue();
    _run.adPlaying = true;
    ads.ShowRewarded(AdPlacements::SpecialOffer, WhileAlive(*this, [this](bool earned) { OnAdFinished(earned); }));
}

void SpecialOffer::OnAdFinished(bool earned) {
    // The flag is cleared whatever the answer was, so after an unearned ad the card can be closed
    // or another ad started.
    if (!std::exchange(_run.adPlaying, false) || !earned) return;
    _game.run.rewardedWatched = true;
    // The ad grants all the boosts, including one already bought on this card; for that one the
    // same flags are merely set again.
    for (const Boost& boost : Boosts) Grant(boost);
    for (const Boost& boost : Boosts) ReportPurchase("rAd", boost);
    _game.Cue("sfx_new_best", HapticEvent::NewBest);
    _game.ui.PlaySpecialOfferCollectAllSuccess();
}

void SpecialOffer::Grant(const Boost& boost) {
    _run.*boost.claimed = true;
    // The revive is only stored here, while the shield goes straight into the simulation. The
    // energy boost needs no more than its claimed flag, which Close reads.
    if (boost.type == SpecialOfferRewardType::Revive) _run.freeReviveStored = true;
    if (boost.type == SpecialOfferRewardType::Shield) _game.sim.hasShield = true;
}

void SpecialOffer::ReportPurchase(std::string_view purchaseType, const Boost& boost) {
    const bool popup = ActiveVariant() == SpecialOfferVariant::AutoPopup;
    _game.Analytics().PowerUpPurchased(purchaseType, boost.powerUpId, 0, 1,
                                       popup ? "variant a (autopopup)" : "variant b (button once)", AbName);
}

} // namespace tendrio::game
