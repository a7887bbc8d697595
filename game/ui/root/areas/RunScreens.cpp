/*
 * Carries calls about a run to the views the stage holds, and the views' events back to the
 * stage's own events. The setters go straight to the HUD or the rival pill and keep nothing here.
 * A card goes through three steps: it is shown through the stage, filled with its content, then
 * reported as a screen. The revive card is the one view that may be absent, so each use of it is
 * guarded.
 */
#include "game/ui/root/areas/RunScreens.h"

#include "game/core/services/AnalyticsVocabulary.h"
#include "game/ui/competition/boards/RivalPillView.h"
#include "game/ui/root/Stage.h"
#include "game/ui/run/HudView.h"
#include "game/ui/run/PauseView.h"
#include "game/ui/run/ReadyView.h"
#include "game/ui/run/ReviveView.h"

namespace tendrio::game {
namespace {

// Height and ready style come from the view itself, so a change of layout there needs no change
// here; fields left unnamed keep the defaults of CardStyle.
constexpr CardStyle ReadyCard{.height = ReadyView::CardHeight, .readyStyle = ReadyView::CardReadyStyle};
constexpr CardStyle ReviveCard{.height = ReviveView::CardHeight, .readyStyle = ReviveView::CardReadyStyle};

} // namespace

// The HUD and the pause card are dereferenced without a test, so the stage's views must be in
// place before this runs.
void RunScreens::Connect() {
    UiEvents& events = _stage.events;
    _stage.Relay(_stage.views.hud->OnPause, events.OnPause);

    PauseView& pause = *_stage.views.pause;
    _stage.Relay(pause.OnResume, events.OnResume);
    _stage.Relay(pause.OnRetry, events.OnRetry);
    _stage.Relay(pause.OnMainMenu, events.OnMainMenu);
    _stage.Relay(pause.OnOpenCredits, events.OnOpenCredits);
    _stage.Relay(pause.OnHapticsToggled, events.OnHapticsToggled);
    _stage.RelayAudio(pause.Audio());

    // Without a revive card there is nothing to subscribe to, and neither a revive nor a refusal
    // is raised from here.
    if (ReviveView* revive = _stage.views.revive.Get()) {
        _stage.Relay(revive->OnRevive, events.OnRevive);
        // Skipping and running out of time end in the same event, and the flag tells them apart:
        // true when the player skipped, false when the countdown expired.
        _stage.Relay(revive->OnSkip, events.OnReviveDeclined, true);
        _stage.Relay(revive->OnExpired, events.OnReviveDeclined, false);
        _stage.Relay(revive->OnTick, events.OnReviveTick);
    }
}

void RunScreens::ConfigureHud(GameMode mode) {
    _stage.views.hud->ConfigureHud(mode);
}

void RunScreens::SetScore(int score) {
    _stage.views.hud->SetScore(score);
}

void RunScreens::SetStars(int stars) {
    _stage.views.hud->SetStars(stars);
}

void RunScreens::SetTime(float time, bool lowTime, float pulseScale, float bonusPulse) {
    _stage.views.hud->SetTime(time, lowTime, pulseScale, bonusPulse);
}

void RunScreens::SetBest(int best) {
    _stage.views.hud->SetBest(best);
}

void RunScreens::SetStun(float remaining) {
    _stage.views.hud->SetStun(remaining);
}

void RunScreens::SetMiss(float alpha) {
    _stage.views.hud->SetMiss(alpha);
}

// Pulse and scale fall back to the view's defaults, 0 and 1, so a plain hint after an enlarged one
// returns to normal size.
void RunScreens::SetHint(std::string_view message, bool visible) {
    _stage.views.hud->SetHint(message, visible);
}

void RunScreens::SetHint(std::string_view message, bool visible, float pulse, float scale) {
    _stage.views.hud->SetHint(message, visible, pulse, scale);
}

void RunScreens::SetZone(std::string_view name, int tier, float alpha) {
    _stage.views.hud->SetZone(name, tier, alpha);
}

void RunScreens::SetCombo(int combo, float multiplier, float pulse, bool visible) {
    _stage.views.hud->SetCombo(combo, multiplier, pulse, visible);
}

void RunScreens::SetStarMeter(int held, int needed, bool visible) {
    _stage.views.hud->SetStarMeter(held, needed, visible);
}

void RunScreens::PulseStarMeter() {
    _stage.views.hud->PulseStarMeter();
}

void RunScreens::SetPopups(std::span<const HudPopup> popups) {
    _stage.views.hud->SetPopups(popups);
}

void RunScreens::SetHudVisible(bool visible) {
    _stage.views.hud->SetHudVisible(visible);
}

void RunScreens::ShowPauseButton(bool visible) {
    _stage.views.hud->ShowPauseButton(visible);
}

void RunScreens::ShowFreeReviveToast() {
    _stage.views.hud->ShowFreeReviveToast();
}

// The pill is a view of its own beside the HUD, so SetHudVisible does not pass through it.
void RunScreens::SetRivalPill(bool visible, float alpha, std::string_view name, int score, float pillX, float pillY,
                              float pillW, float pillH, bool isSelf, int gap) {
    _stage.views.rivalPill->SetRivalPill(visible, alpha, name, score, pillX, pillY, pillW, pillH, isSelf, gap);
}

void RunScreens::ShowReady(GameMode mode, bool dropping) {
    _stage.Show(*_stage.views.ready, ReadyCard);
    _stage.views.ready->Populate(mode, dropping);
    _stage.TrackScreen(AnalyticsScreens::Game, Arrival::Automatic);
}

// Uses the same card and the same screen name as ShowReady and differs only in how the card is
// filled. Each call reports the screen again.
void RunScreens::ShowReadyPrompt(GameMode mode, std::string_view promptKeyOrLiteral) {
    _stage.Show(*_stage.views.ready, ReadyCard);
    _stage.views.ready->PopulatePrompt(mode, promptKeyOrLiteral);
    _stage.TrackScreen(AnalyticsScreens::Game, Arrival::Automatic);
}

// Reported as asked for, where the ready and revive cards are reported as arriving by themselves.
void RunScreens::ShowPause(GameMode mode, const AudioMix& mix, bool hapticsEnabled) {
    _stage.Show(*_stage.views.pause, {.height = PauseView::CardHeight});
    _stage.views.pause->Populate(mode, mix, hapticsEnabled);
    _stage.TrackScreen(AnalyticsScreens::Pause, Arrival::Asked);
}

bool RunScreens::HasRevivePanel() const {
    return static_cast<bool>(_stage.views.revive);
}

// Without the card this returns before anything is hidden, shown or reported, and no answer will
// come from it. A caller that waits for one has to ask HasRevivePanel first.
void RunScreens::ShowRevive(float seconds, int scoreAtStake, std::shared_ptr<Sprite> icon) {
    if (!HasRevivePanel()) return;
    // Nothing in this class brings the offer button back once the revive card is gone.
    _stage.views.hud->HideSpecialOfferButton();
    _stage.Show(*_stage.views.revive, ReviveCard);
    _stage.views.revive->Populate(seconds, scoreAtStake, std::move(icon));
    _stage.TrackScreen(AnalyticsScreens::Revive, Arrival::Automatic);
}

void RunScreens::FreezeRevive() {
    if (HasRevivePanel()) _stage.views.revive->Freeze();
}

} // namespace tendrio::game
