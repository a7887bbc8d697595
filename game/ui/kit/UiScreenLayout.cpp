/*
 * Turns distances from the safe edges into positions below the panel's top edge, for each entry
 * whose target still exists. Configure replaces the whole list and fits at once.
 */
#include "game/ui/kit/UiScreenLayout.h"

#include "game/ui/kit/UiKit.h"

namespace tendrio::game {

void UiScreenLayout::Configure(std::vector<Entry> entries) {
    _entries = std::move(entries);
    Refit();
}

void UiScreenLayout::Fit(const Frame& frame) {
    // Lines are measured down from the top of the canvas.
    const float panelTop = frame.canvas.y / 2 - frame.fit * frame.panelHeight / 2;
    for (const auto& [target, pin, fromTop, fromBottom] : _entries) {
        if (!target) continue;
        const float upper = frame.safeTop + fromTop * UiKit::K;
        const float lower = frame.canvas.y - frame.safeBottom - fromBottom * UiKit::K;
        if (pin == Pin::Stretch) {
            // With no room between the two lines, the target keeps its last size and position.
            if (lower <= upper) continue;
            target->SetSizeDelta({target->SizeDelta().x, (lower - upper) / frame.fit});
        }
        const float line = pin == Pin::Bottom ? lower : upper;
        // For a canvas 1920 high, a panel of 1600 and a fit of 0.8, the panel's top lies at 960 -
        // 640 = 320, so a line at 400 becomes -80 / 0.8 = -100.
        target->SetAnchoredPosition({target->AnchoredPosition().x, -(line - panelTop) / frame.fit});
    }
}

} // namespace tendrio::game
