/*
 * Maps a horizontal pointer position on the track to a value in the range, and the value back to
 * the fill and handle. Each change of value, range or part ends in `ShowValue`, so the picture
 * follows the number.
 */
#include "platform/ui/controls/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Math.h"
#include "platform/ui/Image.h"

namespace tendrio {

RectTransform* Slider::FillRect() const {
    return _fill.Get();
}

void Slider::SetFillRect(RectTransform& fill) {
    _fill = fill;
    ShowValue();
}

RectTransform* Slider::HandleRect() const {
    return _handle.Get();
}

void Slider::SetHandleRect(RectTransform& handle) {
    _handle = handle;
    ShowValue();
}

void Slider::SetRange(float min, float max) {
    _min = min;
    // A maximum below the minimum is raised to it, since `std::clamp` needs ordered bounds.
    _max = std::max(min, max);
    SetValue(_value);
}

void Slider::SetValue(float value) {
    const float before = _value;
    SetValueWithoutNotify(value);
    if (_value != before) OnValueChanged.Raise(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    // NaN would slip through the clamp, so the old value stays.
    if (!std::isnan(value)) _value = std::clamp(value, _min, _max);
    ShowValue();
}

float Slider::NormalizedValue() const {
    return InverseLerp(_min, _max, _value);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    const bool onHandle = _handle && _handle->ContainsScreenPoint(event.position);
    // Gripping the handle 10 pixels right of its centre keeps that distance during the drag, so it
    // doesn't jump. A press elsewhere brings the value to the pointer at once.
    _grabOffset = onHandle ? event.position.x - _handle->ScreenBounds().Center().x : 0;
    if (!onHandle) OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!IsInteractable()) return;
    const Rect track = Track().LocalRect();
    const float x = Track().ScreenToLocal(event.position - Vector2{_grabOffset, 0}).x;
    // On a track from -100 to 100 with a range of 0 to 10, x = 50 gives 7.5.
    SetValue(Lerp(_min, _max, InverseLerp(track.x, track.x + track.width, x)));
}

const RectTransform& Slider::Track() const {
    // The anchors set in `ShowValue` are fractions of the moving part's parent, so that parent is
    // what the pointer is measured against.
    const RectTransform* moving = _handle ? _handle.Get() : _fill.Get();
    return moving ? *moving->ParentRect() : Rt();
}

void Slider::ShowValue() {
    const float fraction = NormalizedValue();
    if (_handle) _handle->SetAnchors({fraction, _handle->AnchorMin().y}, {fraction, _handle->AnchorMax().y});
    if (!_fill) return;
    Image* image = _fill->GetComponent<Image>();
    if (image && image->Type() == ImageType::Filled) {
        image->SetFillAmount(fraction);
    } else {
        _fill->SetAnchors({0, _fill->AnchorMin().y}, {fraction, _fill->AnchorMax().y});
    }
}

} // namespace tendrio
