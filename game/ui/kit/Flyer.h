#pragma once

#include <string>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/base/ScopeExit.h"
#include "platform/ui/Image.h"

namespace tendrio::game {

/// The most pictures that one flight launches.
inline constexpr int MostFlyers = 16;

/// How a picture flies: it pops up, hops to a random spot near its start, and glides to its end as it shrinks. Times
/// are real seconds; the hop is in canvas units.
struct FlightPlan {
    Vector2 hopMin;
    Vector2 hopMax;
    float popSeconds = 0;
    float hopSeconds = 0;
    float glideSeconds = 0;
    float popScale = 1;
    float landScale = 1;
};

/// A passing picture in the middle of `layer`, which catches no taps.
Image& MakeFlyer(RectTransform& layer, std::string name, Vector2 size, std::shared_ptr<Sprite> sprite);
Image& MakeFlyer(RectTransform& layer, const Image& original);

/// The middle of `target` as a flyer's position in `layer`.
Vector2 LocalPointIn(const RectTransform& layer, const RectTransform& target);

/// Destroys the flyer however the routine that holds the result ends.
inline auto RemoveOnExit(Handle<RectTransform> flyer) {
    return ScopeExit([flyer] {
        if (flyer) flyer->Owner().Destroy();
    });
}

/// Ends as the flyer lands, and leaves it there.
Task<> HopAndGlide(Handle<RectTransform> flyer, Vector2 start, Vector2 end, FlightPlan plan, CancellationToken token);
/// The same, but destroys the flyer however it ends.
Task<> Fly(Handle<RectTransform> flyer, Vector2 start, Vector2 end, FlightPlan plan, CancellationToken token);

} // namespace tendrio::game
