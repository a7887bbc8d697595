#pragma once

#include "kit/tween/UITween.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/events/PointerHandlers.h"

namespace tendrio::app {

/// Makes a button grow under the pointer and shrink under a press, and thickens its outline, if it has one, meanwhile.
class UIButtonJuice : public UiComponent, public IPointerHoverHandler, public IPointerPressHandler {
public:
    float HoverScale = 1.04f;
    float ClickScale = 0.94f;
    /// In seconds, of all but the press.
    float Duration = 0.15f;

    void OnPointerEnter(const PointerEvent&) override { Settle(true, EaseType::EaseOutBack); }
    void OnPointerExit(const PointerEvent&) override { Settle(false, EaseType::EaseOutQuad); }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    void OnCreate() override;
    void OnDisable() override;

    void Settle(bool hovered, EaseType ease);
    Task<> AnimateOutline(float target, CancellationToken token);
    float OutlineWidth() const;
    void SetOutlineWidth(float width) const;

    Vector3 _originalScale = Vector3::One();
    CancellationSource _cts;
    Handle<Outline> _outline;
    float _originalOutlineWidth = 1;
};

} // namespace tendrio::app
