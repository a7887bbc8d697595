/*
 * Drag, wheel and fling all end in `MoveContent`, which asks `AllowedStep` how far each axis may
 * go. The late frame either measures the speed of a drag or lets the content coast on it, then
 * reports a changed position once. `_reportedPosition` serves both as the last value sent to
 * listeners and as the start point for measuring speed, so it must be updated after the measuring.
 */
#include "platform/ui/controls/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/async/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"

namespace tendrio {
namespace {

/// The part of its speed that a fling keeps after a second.
constexpr float SpeedKeptPerSecond = 0.135f;
constexpr float SlowestSpeed = 20;
// Above this speed a press is seized by the scroll view.
constexpr float FastestTappableSpeed = 120;
/// Less than this is rounding, which must not keep a list at rest reporting changes.
constexpr float SmallestStep = 0.01f;
/// How quickly, per second, the remembered speed of a drag follows the pointer's.
constexpr float DragSpeedResponse = 20;

} // namespace

ScrollRect& ScrollRect::AddTo(RectTransform& viewport) {
    if (!viewport.GetComponent<Graphic>()) viewport.Add<Image>(Color::Clear());
    viewport.Owner().GetOrAddComponent<RectMask>();
    ScrollRect& scroll = viewport.Add<ScrollRect>();
    scroll.SetContent(
        viewport.AddChild("Content").Place(anchor::Top, {}, {}).SetAnchors(anchor::TopLeft, anchor::TopRight));
    return scroll;
}

RectTransform* ScrollRect::Content() const {
    return _content.Get();
}

void ScrollRect::SetContent(RectTransform& content) {
    _content = content;
    // The starting position counts as reported, so setting the content raises no event by itself.
    _reportedPosition = content.AnchoredPosition();
}

bool ScrollRect::SeizesPress() const {
    return _velocity.Magnitude() > FastestTappableSpeed;
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {
    _dragging = true;
    StopMovement();
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    // Both pointer positions are converted before subtracting, which turns screen pixels into the
    // viewport's units.
    MoveContent(Rt().ScreenToLocal(event.position) - Rt().ScreenToLocal(event.position - event.delta));
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    _dragging = false;
}

void ScrollRect::OnScroll(const PointerEvent& event) {
    StopMovement();
    // A sideways-only view also answers the ordinary wheel, by turning its vertical movement into
    // a horizontal one.
    const Vector2 step = _vertical ? -event.wheel : Vector2{event.wheel.y - event.wheel.x, 0};
    MoveContent(step * _sensitivity);
}

void ScrollRect::OnLateFrame() {
    if (!_content) return;
    const float dt = Time::UnscaledDeltaTime();
    if (_dragging) {
        TrackDragSpeed(dt);
    } else {
        Coast(dt);
    }
    if (_content->AnchoredPosition() == _reportedPosition) return;
    // Stored before raising, so a listener that moves the content gets another report in the next
    // late frame.
    _reportedPosition = _content->AnchoredPosition();
    OnValueChanged.Raise(_reportedPosition);
}

void ScrollRect::OnDisable() {
    _dragging = false;
    StopMovement();
}

void ScrollRect::TrackDragSpeed(float dt) {
    if (dt <= 0) return;
    const Vector2 speed = (_content->AnchoredPosition() - _reportedPosition) / dt;
    // Smooths out jerky pointer input. At 60 frames a second a third of the difference is taken
    // over; the cap keeps frames longer than 0.05 seconds from overshooting.
    _velocity += (speed - _velocity) * std::min(dt * DragSpeedResponse, 1.0f);
}

void ScrollRect::Coast(float dt) {
    // The power makes the slowdown independent of frame rate: 1000 units a second fall to 135
    // after one second, in however many frames.
    _velocity *= std::pow(SpeedKeptPerSecond, dt);
    if (_velocity.Magnitude() < SlowestSpeed) StopMovement();
    // Also at rest, since the content may have shrunk.
    MoveContent(_velocity * dt);
}

void ScrollRect::MoveContent(Vector2 step) {
    if (!_content) return;
    Vector2 position = _content->AnchoredPosition();
    for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        const bool scrolls = axis == Axis::Horizontal ? _horizontal : _vertical;
        const float allowed = scrolls ? AllowedStep(axis, Along(step, axis)) : 0;
        // A step cut short by an edge, or along a locked axis, also ends the fling on that axis.
        if (allowed != Along(step, axis)) Along(_velocity, axis) = 0;
        if (std::abs(allowed) > SmallestStep) Along(position, axis) += allowed;
    }
    _content->SetAnchoredPosition(position);
}

float ScrollRect::AllowedStep(Axis axis, float step) const {
    const Rect view = Rt().LocalRect();
    const Rect content = _content->LocalRectIn(view);
    const float fromStart = Along(content.Min() + _content->PositionIn(view) - view.Min(), axis);
    const float spare = Along(view.Size() - content.Size(), axis);
    if (spare > 0) return spare * Along(_content->Pivot(), axis) - fromStart;
    // `fromStart` is the content's lower edge measured from the view's. For a view of 500 and
    // content of 800 it must stay between -300 and 0; at -300 the tops line up, so a step of -40
    // yields 0 and one of 40 passes whole.
    return std::clamp(step, spare - fromStart, -fromStart);
}

} // namespace tendrio
