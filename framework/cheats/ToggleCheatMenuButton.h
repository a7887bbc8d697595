#pragma once

#include "framework/cheats/CheatMenu.h"
#include "platform/ui/controls/Button.h"

namespace tendrio {

/// Makes the button on its element open and close a cheat menu. There is no other way in.
class ToggleCheatMenuButton : public Component {
public:
    explicit ToggleCheatMenuButton(CheatMenu& menu) : _menu(menu) {}

private:
    void OnCreate() override {
        Owner().GetOrAddComponent<Button>().OnClick.Subscribe(*this, &ToggleCheatMenuButton::ClickAction);
    }
    void ClickAction() { _menu->SetVisible(!_menu->Visible()); }

    Handle<CheatMenu> _menu;
};

} // namespace tendrio
