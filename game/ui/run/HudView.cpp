/*
 * Turns the values pushed in by the driver into text, colour, size and visibility. The warning,
 * zone and combo lines remember in _written what they were last written from and are formatted
 * again only when that changes. Stun and miss share one label, and _warning records which of them
 * holds it. The star meter is the part that moves by itself, advanced in OnFrame.
 */
#include "game/ui/run/HudView.h"

#include <algorithm>
#include <cmath>

#include "game/ui/kit/Change.h"
#include "game/ui/kit/Loc.h"
#include "game/ui/kit/Theme.h"
#include "game/ui/kit/UiKit.h"
#include "platform/async/Time.h"

namespace tendrio::game {
namespace {

constexpr Color StarYellow = Color::Rgb(0xffe56b);
constexpr Color StunViolet = Color::Rgb(0xf6a6ff);
constexpr Color ZoneBlue = Color::Rgb(0xa9ecff);
/// A fading line is switched off at this alpha.
constexpr float Faded = 0.02f;

// Rounds up, so that 0.0 appears only when the time is really up: 0.01 gives 0.1 and 3.21 gives
// 3.3. Negative time counts as 0.
float UpToTenths(float seconds) {
    return std::ceil(std::max(seconds, 0.f) * 10) / 10;
}

} // namespace

void HudView::OnCreate() {
    _widgets.pauseButton->OnClick.Subscribe(*this, [this] { OnPause.Raise(); });
    // Forgetting what was written makes the next setter calls write their lines again in the new
    // language, even if the values are the same.
    Loc::LocaleChanged().Subscribe(*this, [this] { _written = {}; });
}

void HudView::OnFrame() {
    // Unscaled time keeps the meter moving while the game's own time is slowed or stopped.
    _starMeter.Advance(Time::UnscaledDeltaTime());
}

void HudView::ConfigureHud(GameMode mode) {
    _hudMode = mode;
    const bool timed = mode == GameMode::TimeTrial;
    _widgets.midLabel->SetText(Loc::Get(timed ? "time" : "stars"));
    _widgets.midIcon->SetSprite(timed ? _widgets.timeIcon : _widgets.starsIcon);
}

void HudView::SetScore(int score) {
    _widgets.scoreText->SetText(FormatValue(score, "D4"));
}

void HudView::SetBest(int best) {
    _widgets.bestText->SetText(std::to_string(best));
}

void HudView::SetStars(int stars) {
    // In a time trial the counter belongs to SetTime, and a star count would overwrite the
    // seconds.
    if (_hudMode != GameMode::TimeTrial) _widgets.midValue->SetText(std::to_string(stars));
}

void HudView::SetTime(float time, bool lowTime, float pulseScale, float bonusPulse) {
    const bool timed = _hudMode == GameMode::TimeTrial;
    Label& counter = *_widgets.midValue;
    if (timed) counter.SetText(Format("{0:0.0}s", UpToTenths(time)));
    // Outside a time trial the size and colour are still set, which clears what a time trial may
    // have left on the shared counter.
    counter.Rt().SetLocalScale(timed ? pulseScale : 1);
    // A bonus outranks low time: with little time left the counter is pink, but yellow for as long
    // as the bonus pulse is above 0.
    counter.SetColor(!timed || bonusPulse > 0 ? StarYellow : lowTime ? theme::Pink : theme::Cyan);

    _widgets.bonusText->SetActive(timed && bonusPulse > Faded);
    _widgets.bonusText->SetColor(StarYellow.WithAlpha(Clamp01(bonusPulse)));
}

void HudView::SetStun(float remaining) {
    if (remaining <= 0) return EndWarning(Warning::Stun);
    // Compared after rounding, so 2.34 and 2.31 both count as 2.4 and the line is not formatted
    // again.
    if (Change(_written.stunSeconds, UpToTenths(remaining))) {
        _widgets.warningText->SetText(Loc::Format("slinglocked", FormatValue(*_written.stunSeconds, "0.0")));
        // The label now holds the stun text, so the next miss has to write its own.
        _written.miss = false;
    }
    ShowWarning(Warning::Stun, StunViolet);
}

void HudView::SetMiss(float alpha) {
    constexpr float FaintestMiss = 0.05f;
    if (alpha <= FaintestMiss) return EndWarning(Warning::Miss);
    // A miss during a stun is dropped without touching the label or the record of what it says.
    if (_warning == Warning::Stun) return;
    if (!std::exchange(_written.miss, true)) {
        _widgets.warningText->SetText(Loc::Get("noanchor"));
        // Without this, a stun of 1.2 s, then a miss, then a stun of 1.2 s again would look
        // unchanged and leave the miss text standing.
        _written.stunSeconds.reset();
    }
    ShowWarning(Warning::Miss, theme::Pink.WithAlpha(Clamp01(alpha)));
}

void HudView::ShowWarning(Warning warning, Color color) {
    _warning = warning;
    _widgets.warningText->SetActive(true);
    _widgets.warningText->SetColor(color);
}

void HudView::EndWarning(Warning warning) {
    // Each kind may end only itself. SetMiss with an alpha of 0 during a stun would otherwise hide
    // the stun line.
    if (_warning != warning) return;
    _warning = Warning::None;
    _widgets.warningText->SetActive(false);
}

void HudView::SetHint(std::string_view message, bool visible, float pulse, float scale) {
    constexpr float PulseGrowth = 0.16f;
    Label& hint = *_widgets.hintText;
    hint.SetActive(visible);
    if (!visible) return;
    hint.SetText(message);
    // The pulse adds at most 0.16 to the scale: at scale 1, a pulse of 0.5 gives 1.08.
    hint.Rt().SetLocalScale(scale + PulseGrowth * Clamp01(pulse));
}

void HudView::SetZone(std::string_view name, int tier, float alpha) {
    constexpr float OpaqueSooner = 1.7f;
    Label& toast = *_widgets.zoneText;
    toast.SetActive(alpha > Faded);
    if (!toast.ActiveSelf()) return;
    // The tier is compared first and stored by that comparison; the name is stored in the branch,
    // so both are up to date whichever of them changed.
    if (Change(_written.zoneTier, tier) || _written.zoneName != name) {
        _written.zoneName = name;
        toast.SetText(Loc::Format("zonetoast", tier + 1, name));
    }
    // The toast stays fully opaque until alpha falls below about 0.59, then fades: an alpha of 0.3
    // is drawn at 0.51.
    toast.SetColor(ZoneBlue.WithAlpha(Clamp01(alpha * OpaqueSooner)));
}

void HudView::SetCombo(int combo, float multiplier, float pulse, bool visible) {
    constexpr float PulseGrowth = 0.22f, PlatePadding = 12;
    Label& line = *_widgets.comboText;
    // The plate is switched where there is one, otherwise the line itself.
    GameObject& shown = _widgets.comboPlate ? _widgets.comboPlate->Owner() : line.Owner();
    shown.SetActive(visible);
    if (!visible) return;
    // Count and multiplier are compared as a pair. The plate is refitted only here, after the new
    // text is set, because its width is measured from that text.
    if (Change(_written.combo, {combo, multiplier})) {
        line.SetText(Loc::Format("combohud", combo, FormatValue(multiplier, "0.0")));
        if (RectTransform* plate = _widgets.comboPlate.Get())
            plate->SetSizeDelta({line.PreferredWidth() + 2 * PlatePadding * UiKit::K, plate->SizeDelta().y});
    }
    line.Rt().SetLocalScale(1 + PulseGrowth * Clamp01(pulse));
}

void HudView::SetStarMeter(int held, int needed, bool visible) {
    // Nothing held yet, or a goal of a single star, shows no meter.
    if (visible && held > 0 && needed > 1) {
        _starMeter.Show(*_widgets.hudContainer, held, needed);
    } else {
        _starMeter.Hide();
    }
}

Color HudView::Legible(Color color) {
    // Bright as the HUD's lightest words: a dim colour is lifted toward white until it reads over lava and ice alike.
    constexpr float LeastLuminance = 0.8f;
    const float luminance = 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
    if (luminance >= LeastLuminance) return color;
    // The weights add up to 1, so moving by this share toward white lands exactly on the least
    // luminance: from 0.2 the lift is 0.6 / 0.8 = 0.75, and 0.2 + 0.75 * 0.8 = 0.8. The early
    // return keeps the divisor above 0.
    const float lift = (LeastLuminance - luminance) / (1 - luminance);
    return Color{Lerp(color.r, 1, lift), Lerp(color.g, 1, lift), Lerp(color.b, 1, lift), color.a};
}

void HudView::SetPopups(std::span<const HudPopup> popups) {
    // Runs over the pool rather than the popups, so labels left over from a fuller frame are
    // switched off.
    for (std::size_t index = 0; index < _widgets.popupPool.size(); ++index) {
        Label& label = *_widgets.popupPool[index];
        label.SetActive(index < popups.size());
        if (!label.ActiveSelf()) continue;
        const HudPopup& popup = popups[index];
        // Set before the extent is read below, since the limits depend on the size of this text.
        label.SetText(popup.text);
        label.SetColor(Legible(popup.color));
        // One that rises beside a wall keeps the HUD's own margin from the screen's edge.
        const float viewWidth = RectTransform::Of(*label.Owner().Parent()).Width();
        constexpr float Margin = PopupMargin * UiKit::K;
        // Half the drawn width plus the margin, capped at half the view so that the limits cannot
        // cross. In a view 400 wide, a text 500 wide gets a reach of 200 and is centred.
        const float reach = std::min(popup.scale * label.Layout().Extent().x / 2 + Margin, viewWidth / 2);
        const float x = Clamp(popup.x * UiKit::K, reach, viewWidth - reach);
        // One that rises from high up would run across the HUD's top pieces.
        const float ceiling = _widgets.hudContainer->ActiveSelf() ? TopPiecesBottom : RaceTopPiecesBottom;
        // Here y runs downward from the top. The lower bound leaves room for half the text's
        // height below the top pieces; the sign is turned when the position is set, as the canvas
        // counts upward.
        const float y = std::max(popup.y * UiKit::K, ceiling * UiKit::K + popup.scale * label.Layout().Extent().y / 2);
        label.Rt().SetAnchoredPosition({x, -y}).SetLocalScale(popup.scale);
    }
}

void HudView::ShowFreeReviveToast() {
    // Made on first use and kept, so later calls replay the same toast.
    if (!_freeReviveToast) _freeReviveToast = FreeReviveToast::Create(*_widgets.hudContainer);
    _freeReviveToast->Play();
}

} // namespace tendrio::game
