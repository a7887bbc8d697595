/*
 * Sizes and places one element from the measured Frame. Dividing by the fit cancels the scale of
 * the panel around it.
 */
#include "game/ui/kit/UiScreenFill.h"

#include "game/ui/kit/UiKit.h"

namespace tendrio::game {

void UiScreenFill::Configure(float fromTop) {
    _fromTop = fromTop;
    Refit();
}

void UiScreenFill::Fit(const Frame& frame) {
    const float top = frame.safeTop + _fromTop * UiKit::K;
    const float bleed = _bleed * UiKit::K;
    const float height = bleed + (frame.canvas.y - top);
    if (height <= 0) return;
    // With a canvas 1920 high, a top of 120 and no bleed, the height is 1800 and the centre lies
    // at 960 - 120 - 900 = -60.
    Rt().SetSizeDelta(Vector2{frame.canvas.x + bleed, height} / frame.fit)
        .SetAnchoredPosition({0, (frame.canvas.y / 2 - top - height / 2) / frame.fit})
        .SetLocalScale(1);
}

} // namespace tendrio::game
