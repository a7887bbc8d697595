#pragma once

#include "platform/base/Event.h"
#include "platform/ui/controls/Selectable.h"

namespace tendrio {

struct ControlLook;

/// A check box: a tap flips it, and its mark is active while it is on.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    Event<bool> OnValueChanged;

    /// Makes `box` a toggle, with a plate and a tick.
    static Toggle& AddTo(RectTransform& box, const ControlLook& look);

    void SetMark(GameObject& mark);

    bool IsOn() const { return _on; }
    void SetOn(bool on);
    void SetOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEvent& event) override;

private:
    Handle<GameObject> _mark;
    bool _on = false;
};

} // namespace tendrio
