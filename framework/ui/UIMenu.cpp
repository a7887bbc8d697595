/*
 * Keeps one branch of a menu tree open by tracking its deepest menu in the root's `_current`.
 * Opening and closing move `_current` first and run the hides and shows after, so the handler for
 * a finished hide can tell a planned hide from one made elsewhere.
 */
#include "framework/ui/UIMenu.h"

#include "platform/base/Log.h"

namespace tendrio {

UIMenu::UIMenu() {
    OnHideEnd.Register({*this, &UIMenu::LeaveOpenBranch});
}

void UIMenu::PreCache() {
    GameObject* const parent = Owner().Parent();
    _parent = parent ? parent->GetComponent<UIMenu>() : nullptr;
    _root = this;
    for (GameObject* ancestor = parent; ancestor; ancestor = ancestor->Parent()) {
        // Runs on past the first match, so the topmost menu is the one that stays.
        if (auto* menu = ancestor->GetComponent<UIMenu>()) _root = menu;
    }
    SetActive(false);
}

void UIMenu::OpenRoot(UIMenu* menu) {
    if (!menu) {
        Log::Error("To Close a UIPage You Should Invoke The Close Function Rather Than Opening a Null Menu");
        return Close();
    }
    if (&menu->Root() != this) return Log::Warning("UI Menu ({0}) Not Of Page ({1})", menu->ToString(), ToString());
    if (menu == Current()) return Log::Warning("UI Menu ({0}) Already Open, Ignoring", menu->ToString());

    UIMenu* const previous = std::exchange(_current, menu).Get();
    // With R/A/B open, opening R/C hides A then B, leaves R alone and shows C.
    ForBranch(previous, menu, &UIElement::Hide);
    ForBranch(menu, previous, &UIElement::Show);
}

void UIMenu::CloseRoot() {
    if (!_current) return Log::Warning("UI Page ({0}) Already Closed, Ignoring", ToString());
    for (UIMenu* menu = std::exchange(_current, nullptr).Get(); menu; menu = menu->Parent()) menu->Hide();
}

bool UIMenu::LeadsTo(const UIMenu* menu) const {
    return menu && (menu == this || LeadsTo(menu->Parent()));
}

void UIMenu::ForBranch(UIMenu* branch, const UIMenu* shared, Task<> (UIElement::*transition)()) {
    if (!branch || branch->LeadsTo(shared)) return;
    ForBranch(branch->Parent(), shared, transition);
    (branch->*transition)();
}

// A menu that was hidden from outside its page would otherwise count as open, and never be shown again.
void UIMenu::LeaveOpenBranch() {
    if (!LeadsTo(Root().Current())) return;
    // If A is hidden directly while R/A/B is open, B is set to hidden without signals and R
    // becomes current.
    for (UIMenu* below = Root().Current(); below != this; below = below->Parent())
        below->ApplyState(DisplayStateMode::Hidden);
    Root()._current = _parent;
}

} // namespace tendrio
