#pragma once

#include "framework/ui/UIMenu.h"

/// Components that give the `Button` on their object something to do.
namespace tendrio {

class UIButtonAction : public Component {
    void OnCreate() final;
    virtual void Click() = 0;
};

class UIMenuButton : public UIButtonAction, public IPreCache {
public:
    /// The nearest menu at or above the button, unless another is set.
    Handle<UIMenu> Menu;

    void PreCache() override;
};

class OpenUIMenuButton final : public UIMenuButton {
    void Click() override { Menu->Open(); }
};

class CloseUIPageButton final : public UIMenuButton {
    void Click() override { Menu->Close(); }
};

class TransitionUIElementButton final : public UIButtonAction {
public:
    enum class OperationMode { Show, Hide };

    OperationMode Operation = OperationMode::Show;
    Handle<UIElement> Element;

private:
    void Click() override { Operation == OperationMode::Show ? Element->Show() : Element->Hide(); }
};

} // namespace tendrio
