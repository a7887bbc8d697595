/*
 * Measures the root canvas and calls the subclass's Fit when the measured Frame differs from the
 * last one. Refit forgets the stored Frame first, so it fits even on an unchanged screen.
 */
#include "game/ui/kit/ScreenFitter.h"

#include "game/ui/kit/UiKit.h"
#include "platform/ui/Canvas.h"

namespace tendrio::game {

void ScreenFitter::Refit() {
    Invalidate();
    Apply();
}

void ScreenFitter::Apply() {
    const Canvas* canvas = Canvas::RootOf(*this);
    // Nothing is stored here, so the next late frame tries again.
    if (!canvas) return;
    const RectTransform* rect = &canvas->Rt();
    const Frame frame{rect->Size(), UiKit::WidthFit(rect), UiKit::SafeAreaTop(rect), UiKit::SafeAreaBottom(rect),
                      PanelHeight()};
    if (frame == _fitted) return;
    _fitted = frame;
    Fit(frame);
}

} // namespace tendrio::game
