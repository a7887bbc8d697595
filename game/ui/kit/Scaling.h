#pragma once

#include <vector>

#include "kit/tween/UITween.h"
#include "platform/ui/RectTransform.h"

/// Short forms of the uniform scale tweens that cards enter and answer with. They run in real time.
namespace tendrio::game::Scaling {

Task<> To(Transform& target, float scale, float seconds, EaseType ease, CancellationToken token);
/// Jumps to `scale` and tweens to 1.
Task<> From(Transform& target, float scale, float seconds, EaseType ease, CancellationToken token);
/// Swells to `peak` and springs back to 1. A missing target ends it at once.
Task<> Punch(Handle<Transform> target, float peak, float swellSeconds, float settleSeconds, CancellationToken token);
/// Hides all at once and pops them in one after the other.
Task<> Stagger(std::vector<Handle<RectTransform>> elements, CancellationToken token);

} // namespace tendrio::game::Scaling
