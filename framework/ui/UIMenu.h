#pragma once

#include "framework/ui/UIElement.h"

namespace tendrio {

/// Marks the object that holds a page.
class UIPage : public Component {};

/// A node of a page, which is a tree of menus with at most one branch open. Menus start closed.
class UIMenu : public UIElement, public IPreCache {
public:
    UIMenu();

    /// The topmost menu above this one, or else itself.
    UIMenu& Root() const { return *_root; }
    /// The menu on the object directly above, if that has one.
    UIMenu* Parent() const { return _parent.Get(); }
    /// Of a root: the deepest open menu, or null for a closed page.
    UIMenu* Current() const { return _current.Get(); }

    void Open() { Root().OpenRoot(this); }
    /// Closes the whole page.
    void Close() { Root().CloseRoot(); }

    /// Hides what the open branch does not share with the menu's, and shows what that adds.
    void OpenRoot(UIMenu* menu);
    void CloseRoot();

    void PreCache() override;

private:
    /// Whether this is `menu` or on its chain of parents.
    bool LeadsTo(const UIMenu* menu) const;
    /// Root-most first, for each menu of `branch` that is not on `shared`.
    static void ForBranch(UIMenu* branch, const UIMenu* shared, Task<> (UIElement::*transition)());
    void LeaveOpenBranch();

    Handle<UIMenu> _root = this;
    Handle<UIMenu> _parent;
    Handle<UIMenu> _current;
};

} // namespace tendrio
