/*
 * Makes an element follow its menu: the start of the menu's show or hide sets the element to the
 * opposite state, waits out an optional delay, then runs the element's own transition.
 */
#include "framework/ui/HookUIElementFromMenuTransitions.h"

#include "platform/async/Waits.h"
#include "platform/base/Log.h"

namespace tendrio {

using enum UIElement::DisplayStateMode;

void HookUIElementFromMenuTransitions::PreCache() {
    _menu = Owner().GetComponentInParent<UIMenu>();
    _element = GetComponent<UIElement>();
}

void HookUIElementFromMenuTransitions::OnCreate() {
    if (!_menu)
        return Log::Error("The HookUIElementFromMenuTransitions Component Requires a Menu in One of the Parents");
    _menu->OnShowStart.AutoRegister([this] { Follow(Show, Hidden); }, this);
    _menu->OnHideStart.AutoRegister([this] { Follow(Hide, Shown); }, this);
}

Task<> HookUIElementFromMenuTransitions::Follow(OptionalValue<ParameterData> edge, UIElement::DisplayStateMode from) {
    if (!edge.Enabled()) co_return;
    // Without this, an element already in the target state would only log a warning instead of
    // playing its transition.
    _element->ApplyState(from);
    if (const auto& delay = edge.Value().Delay; delay.Enabled()) co_await DelayRealtime(delay.Value(), DestroyToken());
    from == Hidden ? _element->Show() : _element->Hide();
}

} // namespace tendrio
