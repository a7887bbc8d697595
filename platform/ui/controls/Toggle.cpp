#include "platform/ui/controls/Toggle.h"

#include "platform/ui/controls/ControlLook.h"

namespace tendrio {

Toggle& Toggle::AddTo(RectTransform& box, const ControlLook& look) {
    look.AddPlate(box, look.face);
    Toggle& toggle = box.Add<Toggle>();
    toggle.SetMark(look.AddTick(box).Owner());
    return toggle;
}

void Toggle::SetMark(GameObject& mark) {
    _mark = mark;
    mark.SetActive(_on);
}

void Toggle::SetOn(bool on) {
    if (on == _on) return;
    SetOnWithoutNotify(on);
    OnValueChanged.Raise(on);
}

void Toggle::SetOnWithoutNotify(bool on) {
    _on = on;
    if (_mark) _mark->SetActive(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetOn(!_on);
}

} // namespace tendrio
