#pragma once

#include <optional>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/ui/RectTransform.h"

namespace tendrio::game {

/// Shakes an element from side to side, in real time. A shake ends where it began, so one that is cut short, or
/// followed too soon by the next, first puts its element back.
class Shaker {
public:
    /// The strength is in canvas units.
    void Play(RectTransform& target, float seconds, float strength, int vibrato);
    void Stop();

private:
    Handle<RectTransform> _target;
    Vector2 _rest;
    std::optional<Task<>> _shake;
    CancellationSource _source;
};

} // namespace tendrio::game
