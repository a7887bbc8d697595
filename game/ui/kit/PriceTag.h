#pragma once

#include <array>

#include "game/ui/kit/Theme.h"
#include "platform/base/Color.h"
#include "platform/base/Handle.h"
#include "platform/ui/Graphic.h"

namespace tendrio::game {

/// Shows whether a balance pays a price: one that it cannot pay is marked as short, its figure in the warning colour,
/// on a face and beside a coin that have lost their colour. Its button still takes a press, which is answered with why
/// it cannot be paid. The pieces are given in the colours of a price that can be paid, and get them back; any of them
/// may be missing.
class PriceTag {
public:
    static constexpr Color ShortFigure = theme::Danger;
    static constexpr Color ShortFace = Color::Rgb(0x8a8fa8);

    PriceTag() = default;
    /// The figure, the coin beside it and the face of the button that bears them.
    PriceTag(Graphic* figure, Graphic* coin, Graphic* face);

    void Show(bool payable) const;

private:
    struct Piece {
        Handle<Graphic> graphic;
        Color payable;
        Color shortColor;
    };
    std::array<Piece, 3> _pieces{};
};

} // namespace tendrio::game
