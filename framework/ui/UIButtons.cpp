/*
 * Wires a button's click to the subclass's `Click`, and finds the menu that a menu button acts on.
 */
#include "framework/ui/UIButtons.h"

#include "platform/ui/controls/Button.h"

namespace tendrio {

void UIButtonAction::OnCreate() {
    Handle(GetComponent<Button>())->OnClick.Subscribe(*this, &UIButtonAction::Click);
}

void UIMenuButton::PreCache() {
    if (!Menu) Menu = Owner().GetComponentInParent<UIMenu>();
}

} // namespace tendrio
