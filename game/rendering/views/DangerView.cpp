/*
 * Builds the fading band on the first `Apply`, then sets its opacity each frame, along with the
 * colour, width and shape of the optional wave line. One strength value drives both, so they
 * flicker together.
 */
#include "game/rendering/views/DangerView.h"

#include <array>

namespace tendrio::game {
namespace {

constexpr int GradientRows = 64;
constexpr int WavePoints = 23;
constexpr Vector2 BandSize{Canvas::ViewW, 0.18f * Canvas::ViewH};

} // namespace

void DangerView::Apply(SpriteFrameContext ctx, float proximity) {
    if (!_gradient) BuildGradient();
    // The flicker grows with the square of the proximity: a wave value of 1 adds 0.15 at proximity
    // 1, but only 0.0375 at 0.5.
    const float strength = proximity * (1 + 0.15f * proximity * ctx.Wave(10));
    Fit(_gradient, BandSize, Color::White().WithAlpha(Clamp01(0.2f * strength)));
    if (wave) ApplyWave(ctx, strength);
}

void DangerView::BuildGradient() {
    std::array<Color32, GradientRows> rows;
    for (int i = 0; i < GradientRows; ++i) {
        rows[i] = Color32::From(dangerColor.WithAlpha(1 - static_cast<float>(i) / (GradientRows - 1)));
    }
    _gradient = AddSpritePiece(Owner(), "Gradient", Layers::Danger, MakeGradientSprite(GradientRows));
    _gradient->GetSprite()->GetTexture()->SetPixels(rows);
    Place(_gradient, BandSize / 2);
}

void DangerView::ApplyWave(SpriteFrameContext ctx, float strength) {
    std::array<Vector2, WavePoints> points;
    for (int i = 0; i < WavePoints; ++i) {
        // Dividing by the 22 gaps between 23 points puts the last point exactly on the right edge.
        const float x = static_cast<float>(i) * Canvas::ViewW / (WavePoints - 1);
        points[i] = {x, 10 - 5 * ctx.Wave(7, 0.08f * x)};
    }
    wave->SetPositions(points);
    wave->SetColor(waveColor.WithAlpha(Clamp01(0.3f * strength)));
    wave->SetWidthMultiplier(1.8f * strength);
}

} // namespace tendrio::game
