/*
 * Recolours the pieces of a price between two sets of colours, both fixed when the tag is built.
 */
#include "game/ui/kit/PriceTag.h"

namespace tendrio::game {
namespace {

Color ColorOf(const Graphic* graphic) {
    return graphic ? graphic->GetColor() : Color::White();
}

} // namespace

// Each short colour takes over its piece's alpha, so a half transparent coin stays so. A missing
// piece reads as white, and Show skips it.
PriceTag::PriceTag(Graphic* figure, Graphic* coin, Graphic* face)
    : _pieces{{{figure, ColorOf(figure), ShortFigure.WithAlpha(ColorOf(figure).a)},
               {coin, ColorOf(coin), ShortFace.WithAlpha(ColorOf(coin).a)},
               {face, ColorOf(face), ShortFace.WithAlpha(ColorOf(face).a)}}} {}

void PriceTag::Show(bool payable) const {
    for (const Piece& piece : _pieces) {
        if (piece.graphic) piece.graphic->SetColor(payable ? piece.payable : piece.shortColor);
    }
}

} // namespace tendrio::game
