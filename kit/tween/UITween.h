#pragma once

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/base/Color.h"
#include "platform/base/Handle.h"
#include "platform/base/Vector.h"

namespace tendrio {

class CanvasGroup;
class Graphic;
class RectTransform;
class Transform;

enum class EaseType { Linear, EaseOutQuad, EaseInOutQuad, EaseOutBack, EaseOutElastic };

/// Tweens of UI properties, from the present value, over seconds of real time or, when not `unscaled`, of game time.
///
/// The first step is taken inside the call, even with a cancelled token, and the exact target is written one frame
/// after the last eased step. A target that is missing or gets destroyed ends the tween quietly. Cancelling leaves the
/// property where it is and ends the task as cancelled. Tweens know nothing of each other: cancel one before starting
/// another on the same property.
namespace UITween {

/// `t` runs from 0 to 1; the back and elastic eases overshoot.
float EvaluateEase(EaseType ease, float t);

Task<> DOAnchorPos(Handle<RectTransform> rectTransform, Vector2 targetPos, float duration, EaseType ease,
                   CancellationToken cancellationToken = {}, bool unscaled = true);
Task<> DOScale(Handle<Transform> transform, Vector3 targetScale, float duration, EaseType ease,
               CancellationToken cancellationToken = {}, bool unscaled = true);
Task<> DOFade(Handle<CanvasGroup> canvasGroup, float targetAlpha, float duration, EaseType ease,
              CancellationToken cancellationToken = {}, bool unscaled = true);
Task<> DOColor(Handle<Graphic> graphic, Color targetColor, float duration, EaseType ease,
               CancellationToken cancellationToken = {}, bool unscaled = true);

/// `vibrato` full swings to either side, dying away from `strength` to nothing.
Task<> DOShakePosition(Handle<RectTransform> rectTransform, float duration, float strength, int vibrato,
                       CancellationToken cancellationToken = {}, bool unscaled = true);

} // namespace UITween

} // namespace tendrio
