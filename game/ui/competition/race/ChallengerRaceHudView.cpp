/*
 * Writes the state of a race into the HUD and places the tags that follow racers on the screen.
 * Refresh fills the readouts, standings and track from the race, while SetLocalMarker, SetBotLabel
 * and SetFinishLine take screen positions from the caller. Those positions count y from the top,
 * whereas the rectangles here count it from the bottom, hence the many 1 - y01. A tag gives way to
 * the HUD: it is tested when placed and again in Refresh, after the words have changed. _written
 * remembers what was last shown, so that some texts are formed only on a change.
 */
#include "game/ui/competition/race/ChallengerRaceHudView.h"

#include <algorithm>
#include <cmath>

#include "game/ui/competition/OptionalWidgets.h"
#include "game/ui/kit/Change.h"
#include "game/ui/kit/Loc.h"
#include "game/ui/kit/UiKit.h"
#include "platform/base/Math.h"
#include "platform/graphics/Screen.h"
#include "platform/ui/CanvasGroup.h"

namespace tendrio::game {
namespace {

using UiKit::K;

// A tag at or below this opacity is switched off rather than drawn.
constexpr float FaintestTag = 0.01f;

// A filled image takes the share directly. Any other is cut by its right anchor with all offsets
// at zero: 250 m of 1,000 m puts the anchor at 0.25. The clamp keeps a racer beyond the finish
// from pushing the bar out of its rail.
void ShowProgress(const Handle<Image>& bar, float amount) {
    if (!bar) return;
    if (bar->Type() == ImageType::Filled) {
        bar->SetFillAmount(amount);
    } else {
        RectTransform& rect = bar->Rt();
        rect.SetAnchorMax({Clamp01(amount), rect.AnchorMax().y}).SetOffsets({}, {});
    }
}

/// Empty for what is not shown.
Rect ViewportRectOf(const RectTransform& element) {
    if (!element.ActiveInHierarchy()) return {};
    const Rect pixels = element.ScreenBounds();
    // At least one pixel, so that a screen without size does not divide by zero.
    const float width = std::max(Screen::Size().x, 1.f);
    const float height = std::max(Screen::Size().y, 1.f);
    return {pixels.x / width, pixels.y / height, pixels.width / width, pixels.height / height};
}

Rect ViewportRectOf(const Handle<RectTransform>& element) {
    return element ? ViewportRectOf(*element) : Rect{};
}

// The empty rectangle of a hidden element fails this test, so callers need not ask separately
// whether it is shown.
bool HasArea(const Rect& viewportRect) {
    constexpr float Least = 0.01f;
    return viewportRect.width > Least && viewportRect.height > Least;
}

bool IsOnOrNear(const Rect& board, Vector2 point) {
    constexpr Vector2 Margin{0.02f, 0.02f};
    return HasArea(board) && Rect::FromMinMax(board.Min() - Margin, board.Max() + Margin).Contains(point);
}

void Fade(RectTransform& element, float alpha) {
    element.Owner().GetOrAddComponent<CanvasGroup>().SetAlpha(alpha);
}

/// Lays `plate`, a sibling drawn before `words`, just under what they say; hidden while they say nothing.
void FitPlate(const Handle<RectTransform>& plate, const Handle<Label>& words) {
    constexpr Vector2 Padding = ChallengerRaceHudView::PlatePadding;
    if (!plate || !words) return;
    const bool saying = words->ActiveSelf() && !words->Text().empty();
    plate->SetActive(saying);
    if (!saying) return;
    const RectTransform& place = words->Rt();
    const Rect rect = place.LocalRect();
    const Vector2 laid = words->Layout().Extent();
    // Text may run past its label, but the plate is held to the label's own size before padding.
    const Vector2 extent{std::min(laid.x, rect.width), std::min(laid.y, rect.height)};
    // Relies on the alignments being numbered in threes, as left, centre, right: the remainder 0,
    // 1 or 2 becomes 0, 0.5 or 1, the share of the free width that lies left of the text.
    const float across = static_cast<float>(static_cast<int>(words->Alignment()) % 3) / 2;
    // With a label 134 wide and right-aligned text 60 wide, the free 74 lies on the left, so the
    // middle is 74 + 30 = 104 from the left edge.
    const Vector2 middle{rect.x + (rect.width - extent.x) * across + extent.x / 2, rect.Center().y};
    const Vector2 size = extent + Padding * (2 * K);
    plate->SetAnchors(place.AnchorMin(), place.AnchorMax()).SetPivot(place.Pivot()).SetSizeDelta(size);
    // The plate shares the anchors and pivot of the words, so its position is that of the pivot.
    // The last term moves it from the pivot to the centre: with the pivot at 0, half the size is
    // taken off.
    plate->SetAnchoredPosition(place.AnchoredPosition() + middle - (Vector2{0.5f, 0.5f} - place.Pivot()) * size);
}

} // namespace

void ChallengerRaceHudView::Refresh(const ChallengerRace& race, bool paused, std::string_view notice) {
    EditorBuild();
    const ChallengerRace::Racer& player = race.Racers().front();
    // Rounded down, so that 999.7 m does not read as a finished 1,000.
    SetTextOf(_distance, Format("{0:N0} / {1:N0} m", FloorToInt(player.Distance), race.FinishDistance()));
    SetTextOf(_position.place, Format("{0} / 4", player.Place));
    if (Change(_written.gap, RaceTexts::Gap(race))) SetTextOf(_position.gap, _written.gap->Text());
    // A pause counts as an empty phrase. The message therefore goes blank, and its return
    // afterwards is a change that writes it again.
    if (Change(_written.message, paused ? RaceTexts::Phrase{} : RaceTexts::Message(race)))
        SetTextOf(_message, _written.message->Text());
    SetTextOf(_notice, paused ? "" : notice);
    // The plates measure the laid-out words, so they come after all the texts above.
    FitPlate(_plates.distance, _distance);
    FitPlate(_plates.notice, _notice);
    FitPlate(_plates.message, _message);
    for (int row = 0; row < ChallengerRace::RacerCount; ++row) ShowRow(race, row);
    ShowTrack(race);
    if (paused) SetShown(_you.root, false);
    // The tags were placed before the words that came up now.
    for (const Tag& tag : _botLabels) {
        if (tag.root && tag.root->ActiveSelf() && CoversHud(ViewportRectOf(tag.root))) SetShown(tag.root, false);
    }
    if (_you.root && _you.root->ActiveSelf() && CoversHud(ViewportRectOf(_you.root))) SetShown(_you.root, false);
}

void ChallengerRaceHudView::SetLocalMarker(bool visible, float x01, float y01, bool respawning, float alpha) {
    constexpr float Lift = 48;
    EditorBuild();
    const bool shown = visible && alpha > FaintestTag;
    // Runs before the early return, so that the standings come back to full strength once the hero
    // is out of view. It gets the true position, not the clamped one of the tag.
    MakeWayFor(visible ? std::optional<Vector2>({x01, 1 - y01}) : std::nullopt);
    SetShown(_you.root, shown);
    if (!shown || !_you.root) return;
    Fade(*_you.root, alpha);
    SetTextOf(_you.label, respawning ? "YOU • BACK" : "YOU");
    PinTag(*_you.root, {Clamp(x01, 0.08f, 0.92f), 1 - Clamp01(y01)}, Lift);
    KeepOffBanner(*_you.root);
    // Like the bots' tags, it gives way to the HUD rather than cover it.
    if (CoversHud(ViewportRectOf(_you.root))) SetShown(_you.root, false);
}

void ChallengerRaceHudView::SetBotLabel(int index, bool visible, std::string_view name, float x01, float y01,
                                        std::optional<Color> color, float alpha) {
    constexpr float Lift = 30;
    constexpr float NoRoomAbove = 0.15f;
    EditorBuild();
    if (index < 0 || index >= BotCount || !_botLabels[index].root) return;

    const Tag& tag = _botLabels[index];
    const Vector2 point{x01, 1 - y01};
    // Tests the racer's own point; the tag hangs beside it and is tested separately below, once it
    // has its final size and place.
    const bool shown = visible && alpha > FaintestTag && !IsOnOrNear(GetStandingsViewportRect(), point);
    SetShown(tag.root, shown);
    if (!shown || !tag.label) return;
    Fade(*tag.root, alpha);
    tag.label->SetText(name);
    // Without a colour the label keeps its present one. Its alpha stays 1 because the whole tag is
    // already faded as a group, and the name would otherwise fade twice.
    tag.label->SetColor(color.value_or(tag.label->GetColor()).WithAlpha(1));
    FitToName(*tag.root, *tag.label);
    // Near the top there is no room above: at y01 = 0.1 the tag hangs 30 below the racer instead
    // of 30 above.
    PinTag(*tag.root, {Clamp(x01, 0.12f, 0.88f), 1 - y01}, y01 < NoRoomAbove ? -Lift : Lift);
    KeepOffBanner(*tag.root);
    // Where it hangs, the tag itself may reach the standings or another piece of the HUD.
    if (CoversHud(ViewportRectOf(tag.root))) SetShown(tag.root, false);
}

bool ChallengerRaceHudView::CoversHud(const Rect& tag) const {
    const auto meets = [&](const Rect& piece) {
        // Rectangles that merely touch share no area and do not count, and neither do hidden
        // pieces, whose rectangle is empty.
        const Rect shared = piece.Intersection(tag);
        return shared.width > 0 && shared.height > 0;
    };
    const auto saying = [&](const Handle<Label>& words) {
        return words && words->ActiveInHierarchy() && !words->Text().empty() && meets(ViewportRectOf(words->Rt()));
    };
    // The parent of the fill is measured, since the fill itself is only as long as the player's
    // progress.
    const bool onTrack = _track.fill && meets(ViewportRectOf(_track.fill->Rt().ParentRect()));
    return meets(GetStandingsViewportRect()) || onTrack || saying(_notice) || saying(_message);
}

void ChallengerRaceHudView::SetFinishLine(bool visible, float y01, float /*distanceRemaining*/, bool crossed) {
    constexpr float FadeBeyondEdge = 0.12f;
    EditorBuild();
    SetShown(_finishLine.root, visible);
    if (!visible || !_finishLine.root) return;

    const float height = 1 - y01;
    _finishLine.root->SetAnchors({0, height}, {1, height}).SetPivot(anchor::Center).SetAnchoredPosition({});
    // Full strength anywhere on the screen, then fading beyond either edge: at height -0.06 the
    // alpha is 0.06 / 0.12 = 0.5, and at -0.12 it is 0.
    Fade(*_finishLine.root, (std::min(height, 1 - height) + FadeBeyondEdge) / FadeBeyondEdge);
    if (Change(_written.crossed, crossed))
        SetTextOf(_finishLine.label, Format("🏁  {0}{1}  🏁", Loc::GetOr("finish", "FINISH"), crossed ? "!" : ""));
    SetColorOf(_finishLine.label, crossed ? Gold : theme::Ink);
    // The camera rests after the finish, and the banner must not lie across the words that announce it.
    if (crossed && _message && HasArea(ViewportRectOf(_finishLine.root).Intersection(ViewportRectOf(_message->Rt()))))
        SetShown(_finishLine.root, false);
}

float ChallengerRaceHudView::GetSafeEdgeMarkerX(int botIndex, bool isTopEdge) const {
    constexpr float Leftmost = 0.12f, Rightmost = 0.88f, Clearance = 0.08f;
    const auto index = static_cast<float>(botIndex);
    const Rect board = GetStandingsViewportRect();
    // With no standings in the upper half to avoid, bots 0, 1 and 2 stand at 0.25, 0.5 and 0.75.
    if (!isTopEdge || !HasArea(board) || board.Max().y <= 0.5f) return 0.25f + 0.25f * index;

    const float along = index * 0.5f;
    // Standings on the left: the markers spread from their right side to 0.88.
    if (board.Center().x < 0.5f) return Lerp(Clamp(board.Max().x + Clearance, 0.4f, 0.65f), Rightmost, along);
    // Nor may a marker reach the plate of the distance readout beside the pause button.
    constexpr float MarkerHalfWidth = 0.045f;
    const Rect readout = ViewportRectOf(_plates.distance);
    const float beforeReadout = HasArea(readout) ? readout.x - MarkerHalfWidth : Rightmost;
    // Standings on the right: with their left side at 0.55, the markers end at 0.47, so the bots
    // stand at 0.12, 0.295 and 0.47. A readout that begins further left pulls the end in.
    return Lerp(Leftmost, std::min(Clamp(board.x - Clearance, 0.35f, 0.6f), beforeReadout), along);
}

Rect ChallengerRaceHudView::GetStandingsViewportRect() const {
    return ViewportRectOf(_board.root);
}

void ChallengerRaceHudView::BindButtons() {
    Wire("PauseButton", [this] { OnPause.Raise(); });
}

void ChallengerRaceHudView::ApplyLocalization() {
    // Forgets what was shown, so that the next update writes the phrases and the banner again in
    // the new language.
    _written = {};
    SetTextOf(_position.heading, ToUpper(Loc::GetOr("race_your_position", "YOUR POSITION")));
    SetTextOf(_board.heading, ToUpper(Loc::GetOr("race_order", "RACE ORDER")));
}

void ChallengerRaceHudView::ShowTrack(const ChallengerRace& race) {
    // Heights off the middle of the track, so that racers 1 and 3 stay visible when level with the
    // player.
    constexpr PerRacer<float> Lanes{0, -5, 0, 5};
    ShowProgress(_track.fill, race.Racers().front().Distance / race.FinishDistance());
    for (int index = 0; index < ChallengerRace::RacerCount; ++index) {
        const Handle<Image>& marker = _track.markers[index];
        if (!marker) continue;
        const ChallengerRace::Racer& racer = race.Racers()[index];
        const Vector2 point{racer.Distance / race.FinishDistance(), 0.5f};
        marker->Rt().SetAnchors(point, point).SetPivot(anchor::Center).SetAnchoredPosition({0, Lanes[index] * K});
        marker->SetColor(RacerColor(&racer));
    }
}

void ChallengerRaceHudView::ShowRow(const ChallengerRace& race, int row) {
    constexpr Color OwnRow{1, 0.8f, 0.25f, 0.17f};
    // The order holds indices of racers: if it starts 2, 0, the top row shows racer 2 and the
    // second the player, who is always racer 0.
    const int index = race.Order()[row];
    const ChallengerRace::Racer& racer = race.Racers()[index];
    const Row& widgets = _board.rows[row];
    const std::string you = ToUpper(Loc::GetOr("you", "YOU"));
    SetTextOf(widgets.name, index == 0 ? you : racer.Name);
    SetColorOf(widgets.name, RacerColor(&racer));
    SetTextOf(widgets.progress, RaceTexts::Progress(racer));
    SetColorOf(widgets.fill, RacerColor(&racer));
    ShowProgress(widgets.fill, racer.Distance / race.FinishDistance());
    SetColorOf(widgets.highlight, index == 0 ? OwnRow : Color::Clear());
}

void ChallengerRaceHudView::KeepOffBanner(RectTransform& tag) const {
    constexpr float Gap = 2;
    const Rect banner = ViewportRectOf(_finishLine.root);
    const Rect own = ViewportRectOf(tag);
    const Rect shared = banner.Intersection(own);
    if (!HasArea(banner) || shared.width <= 0 || shared.height <= 0) return;
    // How far the tag must rise to clear the top of the banner, or sink to clear its bottom. With
    // the banner from 0.45 to 0.55 and a tag from 0.52 to 0.56, it rises by 0.03, plus the gap.
    const float above = banner.Max().y - own.y, below = own.Max().y - banner.y;
    const float shift = own.Center().y >= banner.Center().y ? above : -below;
    // Fractions of the screen into the units that the tag is placed in.
    const float unitsPerFraction =
        std::max(Screen::Size().y, 1.f) * Rt().Height() / std::max(Rt().ScreenBounds().height, 1.f);
    tag.SetAnchoredPosition(tag.AnchoredPosition() + Vector2{0, shift * unitsPerFraction + Sign(shift) * Gap * K});
}

void ChallengerRaceHudView::MakeWayFor(std::optional<Vector2> hero) {
    // In fractions of the screen: within the first distance the standings are a trace; beyond the second, whole.
    constexpr float Trace = 0.12f, Near = 0.04f, Far = 0.12f;
    float alpha = 1;
    const Rect board = GetStandingsViewportRect();
    if (hero && HasArea(board)) {
        const float aspect = std::max(Screen::Size().y, 1.f) / std::max(Screen::Size().x, 1.f);
        // The distance is 0 within the board's span. Dividing by the aspect turns a share of the
        // width into a share of the height, so that both directions measure alike: on a screen
        // twice as high as wide, 0.1 across becomes 0.05.
        const float dx = std::max({board.x - hero->x, 0.f, hero->x - board.Max().x}) / aspect;
        const float dy = std::max({board.y - hero->y, 0.f, hero->y - board.Max().y});
        // At a distance of 0.08, halfway between the two limits, the alpha is 0.12 + 0.88 * 0.5 =
        // 0.56.
        alpha = Lerp(Trace, 1, InverseLerp(Near, Far, std::hypot(dx, dy)));
    }
    if (_board.root) Fade(*_board.root, alpha);
    // The position block fades along with the standings, though only the distance to the standings
    // is measured.
    if (_position.root) Fade(*_position.root, alpha);
}

void ChallengerRaceHudView::FitToName(RectTransform& plate, const Label& name) {
    constexpr float Padding = 8;
    // Only the width follows the name; the height stays as laid out.
    plate.SetSizeDelta({name.PreferredWidth() + 2 * Padding * K, plate.SizeDelta().y});
}

void ChallengerRaceHudView::PinTag(RectTransform& tag, Vector2 point, float lift) const {
    // Both anchors sit on the point, a share of the parent, so the tag holds its place at any
    // screen size. A negative lift hangs it below.
    tag.SetAnchors(point, point).SetAnchoredPosition({0, lift * K}).SetLocalScale(UiKit::WidthFit(&Rt()));
}

} // namespace tendrio::game
