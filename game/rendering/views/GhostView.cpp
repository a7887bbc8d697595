/*
 * Shows another runner either as an orb at its place or, when it is off screen, as a marker at the
 * edge. `Apply` switches the two roots so that exactly one is active, and fills in only that one.
 * The three rope lines are optional and are set on every call, whichever root is shown.
 */
#include "game/rendering/views/GhostView.h"

namespace tendrio::game {
namespace {

constexpr Color White = Color::White();

void SetRope(const LinePiece& line, const GhostView::State& state, float width, Color color) {
    if (!line) return;
    // A ghost that goes off screen or dies loses its rope, even if the state still marks it
    // visible.
    line->SetEnabled(state.onScreen && state.ropeVisible && !state.dead);
    SetEnds(line, Canvas::W(state.ax, state.asy), Canvas::W(state.x, state.sy));
    line->SetWidthMultiplier(width);
    line->SetColor(color);
}

} // namespace

void GhostView::Apply(SpriteFrameContext ctx, const State& state) {
    orbRoot->SetActive(state.onScreen);
    edgeRoot->SetActive(!state.onScreen);
    if (state.onScreen) {
        ApplyOrb(ctx, state);
    } else {
        ApplyEdgeMarker(state);
    }
    SetRope(ropeHalo, state, 7, state.glow.WithAlpha(0.12f));
    SetRope(ropeCore, state, 2.2f, state.glow.WithAlpha(0.55f));
    SetRope(ropeCenter, state, 1, White.WithAlpha(0.4f));
}

void GhostView::ApplyOrb(SpriteFrameContext ctx, const State& state) {
    struct Opacity {
        float glow, body, ring;
    };
    constexpr Opacity Alive{0.3f, 0.6f, 0.5f};
    constexpr Opacity Dead{0.16f, 0.42f, 0.28f};
    constexpr Color Shade{0.7f, 0.7f, 0.7f, 1};
    const Opacity alpha = state.dead ? Dead : Alive;
    const float radius = state.playerRadius;

    orbRoot->SetLocalPosition(Canvas::W(state.x, state.sy));
    Fit(orbGlow, 2 * (radius + 12) * (1 + 0.06f * ctx.Wave(4)), state.glow.WithAlpha(alpha.glow));
    // The shade darkens the body colour to 70 percent; its own alpha has no effect, since
    // `WithAlpha` replaces it.
    Fit(orbOuter, 2 * radius, (state.body * Shade).WithAlpha(alpha.body));
    Place(orbMid, {-1.5f, 2});
    Fit(orbMid, 1.4f * radius, state.body.WithAlpha(alpha.body));
    // This offset is fixed while the sizes follow the radius, so another radius moves the
    // highlight relative to the rim.
    Place(orbHighlight, {-3, 4});
    Fit(orbHighlight, 0.68f * radius, White.WithAlpha(0.8f * alpha.body));
    Fit(orbRing, 2 * radius, White.WithAlpha(alpha.ring));
}

void GhostView::ApplyEdgeMarker(const State& state) {
    constexpr float DiscSize = 26;
    constexpr float ArrowOffset = 6;
    edgeRoot->SetLocalPosition(Canvas::W(state.edgeX, state.edgeY));
    Fit(edgeGlow, 40, state.glow.WithAlpha(0.28f));
    Fit(edgeDisc, DiscSize, state.body.WithAlpha(0.92f));
    Fit(edgeRing, DiscSize, White.WithAlpha(0.6f));
    // The caret sits on the disc's outer side, and turns as it is told.
    const bool caretDown = state.pointsDown != state.caretTellsLead;
    // The side comes from `pointsDown` alone, while `caretTellsLead` flips the turn. With both
    // true, the caret sits 6 below the centre but is left unturned; with only `pointsDown`, it
    // turns by 180 degrees.
    Place(edgeArrow, {0, state.pointsDown ? -ArrowOffset : ArrowOffset}, caretDown ? 180 : 0);
    Fit(edgeArrow, 14, White);
}

} // namespace tendrio::game
