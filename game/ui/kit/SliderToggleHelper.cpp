/*
 * Merges slider and pointer events into one on/off state. A press records the state it found, a
 * drag lets FollowSlider change it at the middle, and the release settles it: by the slider's
 * position after a drag, by flipping the recorded state after a tap.
 */
#include "game/ui/kit/SliderToggleHelper.h"

namespace tendrio::game {
namespace {

constexpr float DragThresholdPixels = 15;
constexpr float Middle = 0.5f;

} // namespace

void SliderToggleHelper::FindSlider() {
    // Keeps repeated calls from subscribing twice.
    if (_slider) return;
    _slider = Owner().GetComponent<Slider>();
    if (!_slider) return;
    _slider->SetRange(0, 1);
    _slider->OnValueChanged.Subscribe(*this, &SliderToggleHelper::FollowSlider);
}

void SliderToggleHelper::SetState(bool isOn, bool notify) {
    FindSlider();
    _isOn = isOn;
    if (_slider) _slider->SetValueWithoutNotify(isOn ? 1 : 0);
    if (notify) OnToggled.Raise(isOn);
}

void SliderToggleHelper::OnPointerDown(const PointerEvent& event) {
    FindSlider();
    _isDragging = false;
    _pointerDownPos = event.position;
    _stateBeforePress = _isOn;
}

void SliderToggleHelper::OnDrag(const PointerEvent& event) {
    // Once past the threshold the press stays a drag, even if the finger returns to its start.
    _isDragging |= (event.position - _pointerDownPos).Magnitude() > DragThresholdPixels;
}

void SliderToggleHelper::FollowSlider(float value) {
    const bool on = value >= Middle;
    // Slider changes before that point are ignored, which leaves a tap to OnPointerUp.
    if (!_isDragging || on == _isOn) return;
    _isOn = on;
    OnToggled.Raise(on);
}

void SliderToggleHelper::OnPointerUp(const PointerEvent&) {
    const bool on = _isDragging ? _slider && _slider->Value() >= Middle : !_stateBeforePress;
    _isDragging = false;
    // Compares with the state before the press, since FollowSlider may already have changed _isOn.
    // A drag over the middle and back raises two crossings and nothing here. SetState also snaps
    // the slider to its end, from 0.7 to 1.
    SetState(on, on != _stateBeforePress);
}

} // namespace tendrio::game
