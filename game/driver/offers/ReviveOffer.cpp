/*
 * Holds back the end of a run while the player decides whether to watch an ad for another life.
 * OfferRevive stores the reason and score in _held, and that value alone marks the offer as open.
 * An earned ad clears it and revives the hero; a refusal takes it out and passes it to FinishRun.
 * Free revives skip the offer and share only the Revive step.
 */
#include "game/driver/offers/ReviveOffer.h"

#include "game/core/services/AnalyticsVocabulary.h"
#include "game/driver/GameContext.h"
#include "game/ui/root/FenkUIRoot.h"

namespace tendrio::game {

ReviveOffer::ReviveOffer(GameContext& game, IRunFlow& flow) : _game(game), _flow(flow) {
    game.ui.OnRevive.Subscribe(*this, &ReviveOffer::OnRevivePressed);
    game.ui.OnReviveDeclined.Subscribe(*this, &ReviveOffer::DeclineRevive);
    game.ui.OnReviveTick.Subscribe(*this, &ReviveOffer::OnReviveTick);
}

bool ReviveOffer::ReviveAvailable() const {
    const ReviveConfig& revive = _game.cfg.revive;
    if (!revive.enabled || !_game.IsSolo() || _game.run.tutorial) return false;
    if (_game.sim.Mode != GameMode::Endless || !_game.sim.CanRevive()) return false;
    // The tally includes free revives, as both kinds pass through Revive. With perRun at 1, a free
    // revive leaves no ad revive for that run.
    if (!revive.unlimited && _game.run.tally.totalRevive >= revive.perRun) return false;
    return _game.ui.HasRevivePanel() && _game.services.Ads->RewardedReady();
}

bool ReviveOffer::OfferRevive(std::string_view reason) {
    if (!ReviveAvailable()) return false;
    _held = HeldEnd{std::string(reason), _game.Score()};
    _game.ui.ShowRevive(_game.cfg.revive.offerSeconds, _held->score, SkinIcon(_game.cfg.tendrio.color));
    return true;
}

void ReviveOffer::OnReviveTick(int remainingSeconds) {
    if (!IsOpen()) return;
    // The go cue sounds at 1 second and below, the tick from 2 upwards.
    if (remainingSeconds < 2) {
        _game.Cue("sfx_countdown_go", HapticEvent::CountdownGo);
    } else {
        _game.Cue("sfx_countdown_tick", HapticEvent::CountdownTick);
    }
}

void ReviveOffer::OnRevivePressed() {
    if (!IsOpen()) return;
    _game.Click(AnalyticsButtons::Revive, AnalyticsScreens::Revive);
    _game.ui.FreezeRevive();
    _game.services.Ads->ShowRewarded(AdPlacements::Revive,
                                     WhileAlive(*this, [this](bool earned) { OnAdFinished(earned); }));
}

void ReviveOffer::OnAdFinished(bool earned) {
    if (!IsOpen()) return;
    // An ad that earned nothing counts as the player's own refusal, skip click included, and the
    // run ends.
    if (!earned) return DeclineRevive(true);
    // Emptied before the overlay is hidden, so a decline that arrives from here on finds nothing
    // to refuse.
    _held.reset();
    // InterstitialPacing reads this at the run's end and counts the run as having had its ad.
    _game.run.rewardedWatched = true;
    _game.ui.HideOverlay();
    Revive(AnalyticsPopupResult::Success);
}

void ReviveOffer::GrantFreeRevive() {
    Revive("free_revive");
    _game.ui.ShowFreeReviveToast();
}

void ReviveOffer::Revive(std::string_view result) {
    const ReviveConfig& revive = _game.cfg.revive;
    ++_game.run.tally.totalRevive;
    Report(result);
    _game.sim.Revive(revive.flightSeconds, revive.invulnSeconds, revive.clearMargin);
    _game.Cue("sfx_game_start", HapticEvent::GameStart);
}

void ReviveOffer::DeclineRevive(bool byPlayer) {
    if (IsOpen() && byPlayer) _game.Click(AnalyticsButtons::SkipRevive, AnalyticsScreens::Revive);
    Refuse(Closing::GameOverCard);
}

void ReviveOffer::Refuse(Closing closing) {
    // Taken out before FinishRun is called, so a second refusal from within that call cannot
    // finish the run twice.
    const std::optional<HeldEnd> end = std::exchange(_held, std::nullopt);
    if (!end) return;
    Report(AnalyticsPopupResult::Quit);
    _flow.FinishRun(end->reason, end->score, closing);
}

void ReviveOffer::Report(std::string_view result) {
    _game.Analytics().PopUpShown(AnalyticsScreens::Revive, result, AnalyticsScreens::Game, AnalyticsPopupType::Feature);
}

} // namespace tendrio::game
