#pragma once

#include "platform/base/Event.h"
#include "platform/ui/controls/Slider.h"

namespace tendrio::game {

/// Turns the slider of its element into an on/off switch that can be tapped or dragged. A drag announces each crossing
/// of the middle as it happens, and the outcome once more on release.
class SliderToggleHelper final : public UiComponent, public IPointerPressHandler, public IDragHandler {
public:
    Event<bool> OnToggled;

    bool IsOn() const { return _isOn; }
    /// Neither moves the slider nor notifies.
    void SetIsOn(bool isOn) { _isOn = isOn; }
    void SetState(bool isOn, bool notify);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    bool UsesDragThreshold() const override { return false; }

private:
    void OnCreate() override { FindSlider(); }
    void FindSlider();
    void FollowSlider(float value);

    Handle<Slider> _slider;
    Vector2 _pointerDownPos;
    bool _isOn = false;
    bool _isDragging = false;
    bool _stateBeforePress = false;
};

} // namespace tendrio::game
