#pragma once

#include "game/ui/kit/ScreenFitter.h"

namespace tendrio::game {

/// Sizes its element, which is centred in its panel, to fill the screen from a line below the top safe edge down past
/// the bottom. `fromTop` and `bleed`, the excess that hides rounding at the edges, are in design units.
class UiScreenFill final : public ScreenFitter {
public:
    explicit UiScreenFill(float fromTop = 0, float bleed = 1.5f) : _fromTop(fromTop), _bleed(bleed) {}

    void Configure(float fromTop);

private:
    void Fit(const Frame& frame) override;

    float _fromTop;
    float _bleed;
};

} // namespace tendrio::game
