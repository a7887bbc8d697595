/*
 * Three lines share the same two ends, and the halo and core are recoloured only when their colour
 * changes.
 */
#include "game/rendering/views/RopeView.h"

#include "game/core/content/TendrioSkinCatalog.h"

namespace tendrio::game {
namespace {

void Recolor(const LinePiece& line, Color& last, Color color) {
    // The handle is tested first, so a missing line records no colour and one that appears later
    // is still coloured.
    if (line && std::exchange(last, color) != color) line->SetColor(color);
}

} // namespace

void RopeView::SetColor(TendrioColor color) {
    const TendrioSkinData& skin = TendrioSkinCatalog::GetSkin(color);
    SetColor(skin.ropeColor, skin.ropeHaloColor);
}

void RopeView::SetColor(Color coreColor, Color haloColor) {
    Recolor(core, _lastCoreColor, coreColor);
    Recolor(halo, _lastHaloColor, haloColor);
}

void RopeView::Apply(float ax, float asy, float px, float psy) {
    for (const LinePiece* line : {&halo, &core, &center}) SetEnds(*line, Canvas::W(ax, asy), Canvas::W(px, psy));
}

} // namespace tendrio::game
