#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/ui/Image.h"

namespace tendrio::game {

/// How a card shows a payment: gems fly one after the other from its counter to the button that was pressed, in real
/// time, and each that lands lowers the balance by its share.
struct GemSpend {
    struct Pace {
        int flyCount = 7;
        /// In seconds: one gem's flight, and the time between two starts.
        float flyDuration = 0.34f;
        float flyStagger = 0.075f;
    };

    /// The gems fly on this element.
    Handle<RectTransform> card;
    Handle<RectTransform> counter;
    Handle<RectTransform> button;
    std::shared_ptr<Sprite> gem;
    Pace pace{};
    std::int64_t before = 0;
    int cost = 0;
    std::function<void(std::int64_t balance)> onLanded;

    /// Never below 0.
    std::int64_t After() const;
};

/// Ends a moment after the last landing. A frame after a cancellation the gems are gone, and none lands any more.
Task<> PlayGemSpend(GemSpend spend, CancellationToken token);

} // namespace tendrio::game
