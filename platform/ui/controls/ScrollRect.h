#pragma once

#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/ui/UiComponent.h"
#include "platform/ui/events/PointerHandlers.h"
#include "platform/ui/layout/Layout.h"

namespace tendrio {

/// Moves its content by drag, fling and wheel, never past the content's edges. The element it sits on is the viewport:
/// give that a `RectMask`, and a graphic so that drags on empty space count. It scrolls vertically unless told
/// otherwise.
class ScrollRect final : public UiComponent, public IDragHandler, public IScrollHandler {
public:
    /// Raised with the content's anchored position in the late frame, whoever moved the content.
    Event<Vector2> OnValueChanged;

    /// Makes `viewport` a scroll view, with mask and tap catcher, whose "Content" hangs from its top and is as wide.
    static ScrollRect& AddTo(RectTransform& viewport);

    RectTransform* Content() const;
    /// A direct child of the viewport.
    void SetContent(RectTransform& content);
    void SetHorizontal(bool scrolls) { _horizontal = scrolls; }
    void SetVertical(bool scrolls) { _vertical = scrolls; }
    /// Canvas units a notch of the wheel.
    void SetScrollSensitivity(float units) { _sensitivity = units; }

    /// Canvas units a second.
    Vector2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }

    bool SeizesPress() const override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

private:
    void OnLateFrame() override;
    void OnDisable() override;
    void MoveContent(Vector2 step);
    /// As much of `step` as keeps the view covered. Content smaller than the view rests lined up on its pivot.
    float AllowedStep(Axis axis, float step) const;
    void TrackDragSpeed(float dt);
    void Coast(float dt);

    Handle<RectTransform> _content;
    Vector2 _velocity;
    Vector2 _reportedPosition;
    float _sensitivity = 90;
    bool _horizontal = false;
    bool _vertical = true;
    bool _dragging = false;
};

} // namespace tendrio
