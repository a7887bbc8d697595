/*
 * Shows the versus readouts over a run: the score lead or the chase banner, and the ghost's name.
 * The banner and the lead exclude each other, with the banner winning whichever setter is called
 * first. The ghost's name gives way to both and to the run's own HUD. Positions come in design
 * units on a view 390 wide, with y growing downwards, and are converted to canvas or screen units
 * here.
 */
#include "game/ui/competition/versus/VersusHudView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/ui/competition/versus/OpponentName.h"
#include "game/ui/kit/Theme.h"
#include "game/ui/kit/UiKit.h"
#include "platform/base/Math.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace tendrio::game {

void VersusHudView::SetVersusHud(bool visible, std::string_view opponentName, int opponentScore, int myScore,
                                 bool opponentDead) {
    const bool shown = visible && !_widgets.chaseBanner->ActiveSelf();
    _widgets.versusHud->SetActive(shown);
    if (!shown) return;
    // The name may have been placed before the readout came up.
    if (_widgets.ghostLabel->ActiveSelf() && GhostLabelCrossesHud()) _widgets.ghostLabel->SetActive(false);
    _widgets.oppName->SetText(OpponentHeading(opponentName) + (opponentDead ? " — DOWN" : ""));
    _widgets.oppScore->SetText(FormatValue(opponentScore, "n0"));
    ShowLead(myScore, opponentScore);
}

void VersusHudView::SetChaseBanner(bool visible, bool spectating, int target, float secondsLeft,
                                   std::string_view opponentName) {
    _widgets.chaseBanner->SetActive(visible);
    if (!visible) return;
    // Hiding the banner later does not bring the readout back; the next SetVersusHud does.
    _widgets.versusHud->SetActive(false);
    _widgets.chaseClock->SetActive(!spectating);
    if (spectating) {
        // A tie is not enough, so a target of 1200 reads as 1201. The sum is made in 64 bits
        // because the largest int plus one would overflow.
        _widgets.chaseText->SetText(
            Format("{0} NEEDS {1:n0}", OpponentHeading(opponentName), std::int64_t{target} + 1));
        _widgets.chaseClock->SetText("");
    } else {
        ShowChase(target, secondsLeft);
    }
}

void VersusHudView::SetGhostLabel(bool visible, std::string_view text, float x, float y, float alpha) {
    _widgets.ghostLabel->SetActive(visible);
    if (!visible) return;
    alpha = Clamp01(alpha);
    _widgets.ghostLabelText->SetColor(GhostPurple.WithAlpha(alpha));
    _widgets.ghostLabelText->SetText(ToUpper(text));
    // The order matters: the width is measured from the new text, the place depends on that width,
    // and the crossing test needs the final place.
    FitPlateToName(alpha);
    _widgets.ghostLabel->SetAnchoredPosition(GhostLabelPlace(x, y) * UiKit::K);
    // A ghost up among the HUD's pieces goes unnamed for a moment rather than have its name written across them.
    if (GhostLabelCrossesHud()) _widgets.ghostLabel->SetActive(false);
}

void VersusHudView::FitPlateToName(float alpha) {
    constexpr float Padding = 8, PlateAlpha = 0.82f;
    RectTransform& plate = *_widgets.ghostLabel;
    // The preferred width is already in canvas units, so only the padding is scaled, once for each
    // side.
    const float width = _widgets.ghostLabelText->PreferredWidth() + 2 * Padding * UiKit::K;
    plate.SetSizeDelta({width, plate.SizeDelta().y});
    if (Image* backing = plate.GetComponent<Image>())
        backing->SetColor(backing->GetColor().WithAlpha(PlateAlpha * alpha));
}

void VersusHudView::SetHeroPlace(std::optional<Vector2> hero) {
    // In design units: within the first distance of the hero a readout is a trace; beyond the second, whole.
    constexpr float Trace = 0.12f, Near = 12, Far = 60, ViewWidth = 390;
    // The label's parent serves as the view that the hero's coordinates refer to.
    const Rect view = RectTransform::Of(*_widgets.ghostLabel->Owner().Parent()).ScreenBounds();
    const float pixelsPerUnit = view.width / ViewWidth;
    for (const Handle<GameObject>& piece : {_widgets.versusHud, _widgets.chaseBanner}) {
        float alpha = 1;
        // Without a hero the pieces are whole again. A view with no width is skipped too, as the
        // distance is divided by its scale.
        if (hero && pixelsPerUnit > 0) {
            // Screen y grows upwards, so the hero's y is taken off the top edge. On a view 780
            // pixels wide, a hero at (100, 50) is 200 pixels from the left and 100 below the top.
            const Vector2 at{view.x + hero->x * pixelsPerUnit, view.Max().y - hero->y * pixelsPerUnit};
            const Rect rect = RectTransform::Of(*piece).ScreenBounds();
            // The distance to the nearest edge along each axis, or 0 within the piece's span, so a
            // hero behind the piece is at distance 0.
            const float dx = std::max({rect.x - at.x, 0.f, at.x - rect.Max().x});
            const float dy = std::max({rect.y - at.y, 0.f, at.y - rect.Max().y});
            // At 36 units the hero is halfway between Near and Far, which gives an alpha of 0.12 +
            // 0.88 / 2 = 0.56.
            alpha = Lerp(Trace, 1, InverseLerp(Near, Far, std::hypot(dx, dy) / pixelsPerUnit));
        }
        piece->GetOrAddComponent<CanvasGroup>().SetAlpha(alpha);
    }
}

bool VersusHudView::GhostLabelCrossesHud() const {
    const Rect name = _widgets.ghostLabel->ScreenBounds();
    const auto crosses = [&](const GameObject& piece) {
        const Rect shared = RectTransform::Of(piece).ScreenBounds().Intersection(name);
        // Hidden pieces do not count, nor do rectangles that merely touch.
        return piece.ActiveInHierarchy() && shared.width > 0 && shared.height > 0;
    };
    if (crosses(*_widgets.versusHud) || crosses(*_widgets.chaseBanner)) return true;
    if (!_widgets.runHud) return false;
    const GameObject& hud = _widgets.runHud->Owner();
    // Tested child by child, so that the name may still stand in the gaps between the counters.
    return std::ranges::any_of(hud.Children(), [&](const GameObject* piece) { return crosses(*piece); });
}

Vector2 VersusHudView::GhostLabelPlace(float x, float y) const {
    constexpr float ViewWidth = 390, Margin = 6;
    // The run's counters lie across the top, so there the label goes above them, beside the ghost's edge marker.
    constexpr float CountersBottom = 60, AboveCounters = 16, MarkerRadius = 20;
    const float halfWidth = _widgets.ghostLabel->SizeDelta().x / UiKit::K / 2;
    // The label goes to the side facing the middle. With x = 50 and a half width of 40 its centre
    // is at 110, and it spans 70 to 150, clear of the marker.
    if (y < CountersBottom) return {x + Sign(ViewWidth / 2 - x) * (halfWidth + MarkerRadius), -AboveCounters};
    // Keeps the whole label in view: with a half width of 40, a ghost at x = 10 gets its label at
    // 46, leaving the margin of 6. The y is negated because anchored positions grow upwards.
    return {Clamp(x, halfWidth + Margin, ViewWidth - halfWidth - Margin), -y};
}

void VersusHudView::ShowLead(int myScore, int opponentScore) {
    const auto show = [this](std::string_view text, Color color) {
        _widgets.delta->SetText(text);
        _widgets.delta->SetColor(color);
    };
    // Widened first, as the difference between two ints may not fit in one.
    const std::int64_t lead = std::int64_t{myScore} - opponentScore;
    if (lead > 0) {
        show(Format("+{0:n0} AHEAD", lead), theme::Cyan);
    } else if (lead < 0) {
        show(Format("{0:n0} BEHIND", -lead), theme::Pink);
    } else {
        show("LEVEL", theme::Ink.WithAlpha(0.7f));
    }
}

void VersusHudView::ShowChase(int target, float secondsLeft) {
    constexpr int UrgentBelow = 6;
    constexpr Color Urgent = Color::Rgb(0xff4f87);
    // The translated line may end in exclamation marks; they are stripped here, however many there
    // are.
    std::string text = ToUpper(Loc::Format("beattarget", FormatValue(target, "n0")));
    while (text.ends_with('!')) text.pop_back();
    _widgets.chaseText->SetText(text);

    // Rounded up, so 65.2 reads "1:06" and "0:00" appears only when no time is left. A value that
    // is not finite is caught before the conversion to int and also reads as 0.
    const int seconds = std::isfinite(secondsLeft) ? std::max(0, CeilToInt(secondsLeft)) : 0;
    _widgets.chaseClock->SetText(Format("{0}:{1:00}", seconds / 60, seconds % 60));
    // Compares the rounded seconds: 5.0 left is urgent, while 5.1 still counts as 6 and is not.
    _widgets.chaseClock->SetColor(seconds < UrgentBelow ? Urgent : theme::Pink);
}

} // namespace tendrio::game
