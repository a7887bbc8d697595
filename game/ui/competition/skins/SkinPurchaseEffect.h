#pragma once

#include <cstdint>

#include "platform/async/Task.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Label.h"

namespace tendrio::game {

/// The celebration of a bought skin: stars jump out of the apply button and fly to the balance, which counts down,
/// while the balance and the bought slot bounce. It only animates, in real time; the stars are spent before it starts.
struct SkinPurchaseEffect {
    /// The stars fly on this element.
    Handle<RectTransform> layer;
    Handle<RectTransform> source;
    Handle<RectTransform> starsContainer;
    /// Where the stars land, and what they look like.
    Handle<Image> starsIcon;
    Handle<Label> starsCount;
    Handle<RectTransform> boughtSlot;
    std::int64_t starsBefore = 0;
    std::int64_t starsAfter = 0;
};

/// Ends with the count-down; the last stars land a moment later. A frame after a cancellation the stars are gone and
/// all is at its own size again, but the figure stays as far as it got.
Task<> PlayPurchaseEffects(SkinPurchaseEffect effect, CancellationToken token);

} // namespace tendrio::game
