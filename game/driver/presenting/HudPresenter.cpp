/*
 * Sends the state of the run to the HUD afresh whenever Draw runs. The versus HUD goes first, and
 * a challenger race ends the refresh there; otherwise score, clock, hint and visibility follow.
 * After that the level's world labels and the effects' floating texts are written into one reused
 * buffer, of which the UI gets the filled part. The general hint texts are looked up at
 * construction and again when the locale changes.
 */
#include "game/driver/presenting/HudPresenter.h"

#include "game/driver/GameContext.h"
#include "game/driver/effects/RunEffects.h"
#include "game/driver/offers/ReviveOffer.h"
#include "game/driver/opening/RunOpening.h"
#include "game/driver/opening/TutorialCoach.h"
#include "game/driver/presenting/ContestPresenter.h"
#include "game/driver/progress/PlayerProgress.h"
#include "game/ui/kit/Loc.h"
#include "game/ui/root/FenkUIRoot.h"
#include "platform/base/Strings.h"

namespace tendrio::game {
namespace {

constexpr float CoachPlateAlpha = 0.95f;
constexpr float HintPlateAlpha = 0.7f;
constexpr float HintsEndAtScore = 40;

constexpr Color WorldLabelColor = Color::Rgb(0xeafcff);
constexpr float WorldLabelScale = 0.8f;
constexpr float WorldLabelMargin = 96;
/// A label's plate fades in this many steps, so that its text is not built in every frame.
constexpr float AlphaSteps = 12;

/// Labels fade in from the bottom of the view and out towards its top.
float WorldLabelVisibility(float sy) {
    // The lower of the two fades decides: 0 at 40 past the bottom, 1 at 120 above it, then from 1
    // at 150 to 0 at 30 near the top.
    return std::min(InverseLerp(ViewH + 40, ViewH - 120, sy), InverseLerp(30, 150, sy));
}

} // namespace

HudPresenter::HudPresenter(const GameContext& game, const PlayerProgress& progress, const RunEffects& effects,
                           const TutorialCoach& coach, const RunOpening& opening, const ReviveOffer& revive,
                           ContestPresenter& contests)
    : _game(game),
      _progress(progress),
      _effects(effects),
      _coach(coach),
      _opening(opening),
      _revive(revive),
      _contests(contests) {
    LookUpTexts();
    Loc::LocaleChanged().Subscribe(*this, &HudPresenter::LookUpTexts);
}

void HudPresenter::LookUpTexts() {
    _holdText = Loc::Get("holdtograpple");
    _releaseText = Loc::Get("releasetofly");
}

void HudPresenter::Draw() {
    RefreshHud();
    _game.ui.SetZone("", 0, 0);
    SendPopupsToUi();
    // A pause holds the flash at its strength, and the card would stay dimmed by it.
    _game.ui.SetFade(_game.sim.State == GameState::Paused ? 0 : _effects.Flash());
}

void HudPresenter::RefreshHud() {
    _contests.RefreshVersusHud();
    if (_game.InChallengerRace()) return _contests.RefreshRaceHud();

    const FenkSim& sim = _game.sim;
    FenkUIRoot& ui = _game.ui;
    ui.SetScore(_game.Score());
    ui.SetStars(sim.starsCollected);
    RefreshClock();
    // Once the score passes the stored best, the best climbs with it: 120 with a score of 135
    // shows 135.
    ui.SetBest(std::max(_progress.CurrentBest(sim.Mode), _game.Score()));
    ui.SetStun(sim.player.stunRemaining);
    ui.SetMiss(_effects.pulses.missPulse);
    RefreshHint();
    ui.SetCombo(sim.combo, sim.ComboMultiplier(), _effects.pulses.comboPulse, _game.IsPlaying() && sim.combo > 1);
    const bool underWay = _game.IsPlaying() || sim.State == GameState::Paused || _revive.IsOpen();
    ui.SetStarMeter(sim.bottlesHeld, sim.BottlesNeeded(), _game.cfg.starMode.enabled && underWay);
    RefreshVisibility();
}

void HudPresenter::RefreshClock() {
    const FenkSim& sim = _game.sim;
    const float bonusPulse = _effects.pulses.timeBonusPulse;
    const bool lowTime =
        GameModes::Timed(sim.Mode) && _game.IsPlaying() && sim.timeRemaining <= _game.cfg.timeTrial.lowTimeThreshold;
    // The sine plus 1 runs from 0 to 2, so the throb adds between 0 and 0.05 to the scale; a bonus
    // pulse of 1 adds another 0.12.
    const float throb = lowTime ? 0.025f * (std::sin(10 * sim.ambientTime) + 1) : 0;
    _game.ui.SetTime(sim.timeRemaining, lowTime, 1 + 0.12f * bonusPulse + throb, bonusPulse);
    if (lowTime) _game.Haptic(HapticEvent::LowTime);
}

void HudPresenter::RefreshHint() {
    const FenkSim& sim = _game.sim;
    const bool canAct = _game.IsPlaying() && sim.player.stunRemaining <= 0;
    // A tutorial run without a line gets no hint at all, not the general ones below, which end at
    // a score of 40.
    if (canAct && _game.run.tutorial && _coach.HasLine()) {
        _game.ui.SetHint(_hint.Of(_coach.CoachHintText(), CoachPlateAlpha), true, _coach.Pulse(),
                         std::max(1.0f, _game.cfg.runStart.tutorialHintScale));
    } else if (canAct && !_game.run.tutorial && sim.score < HintsEndAtScore) {
        _game.ui.SetHint(_hint.Of(sim.player.attached ? _releaseText : _holdText, HintPlateAlpha), true);
    } else {
        _game.ui.SetHint({}, false);
    }
}

void HudPresenter::RefreshVisibility() {
    const bool closeUp = _opening.Phase() == IntroPhase::Hold || _opening.Phase() == IntroPhase::ZoomOut;
    _game.ui.SetHudVisible(!closeUp && (_game.RunInProgress() || _revive.IsOpen()));
    _game.ui.ShowPauseButton(!closeUp && _game.RunIsLive() && !_game.challenge && !_game.InVersus());
}

void HudPresenter::SendPopupsToUi() {
    constexpr float FadeInShare = 0.3f;
    // Restarts the count but keeps the entries, so that AppendPopup can reuse them and their
    // strings.
    _popupCount = 0;
    // World labels must come first, because they use the popup count as their index into _labels
    // and as their limit.
    AppendWorldLabels();
    for (const FloatPopup& popup : _effects.Popups()) {
        const float age = 1 - Clamp01(popup.life / popup.maxLife);
        // Rises over the first 30% of the life and falls over the rest: age 0.15 gives 0.5, age
        // 0.3 gives 1 and age 0.65 gives 0.5 again.
        const float alpha = std::min(age / FadeInShare, (1 - age) / (1 - FadeInShare));
        AppendPopup(popup.text, popup.color.WithAlpha(alpha), {popup.x, popup.y}, Lerp(0.8f, 1.3f, age));
    }
    _game.ui.SetPopups(std::span(_popupBuf).first(_popupCount));
}

void HudPresenter::AppendWorldLabels() {
    const LevelDefinition* level = _game.sim.AuthoredPrefix();
    if (!level || !_game.IsPlaying()) return;
    for (const auto& label : level->labels) {
        if (_popupCount == MaxWorldLabels) break;
        const float sy = _game.InView(label).y - LevelDefinition::LabelOffset(label);
        const float visibility = WorldLabelVisibility(sy);
        if (visibility <= 0.01f) continue;
        const std::string text = Loc::GetOr(label.textKey, label.fallbackText);
        // A skipped label takes no slot, so a slot can pass to another label from one frame to the
        // next.
        if (IsBlank(text)) continue;

        // A visibility of 0.53 is 6.36 steps, rounded to 6, so the plate gets 0.5. The text gets
        // 1.35 times the visibility and is solid from about 0.74 on.
        AppendPopup(_labels[_popupCount].Of(text, std::rint(AlphaSteps * visibility) / AlphaSteps),
                    WorldLabelColor.WithAlpha(Clamp01(1.35f * visibility)),
                    {Clamp(label.x, WorldLabelMargin, ViewW - WorldLabelMargin), sy}, WorldLabelScale);
    }
}

void HudPresenter::AppendPopup(const std::string& text, Color color, Vector2 at, float scale) {
    // The buffer grows to the largest number of popups sent at once and does not shrink here.
    if (_popupCount == _popupBuf.size()) _popupBuf.emplace_back();
    HudPopup& popup = _popupBuf[_popupCount++];
    popup.text = text;
    popup.color = color;
    popup.x = at.x;
    popup.y = at.y;
    popup.scale = scale;
}

} // namespace tendrio::game
