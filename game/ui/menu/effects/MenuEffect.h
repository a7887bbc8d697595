#pragma once

#include "game/ui/menu/MenuView.h"

namespace tendrio::game {

/// An animation of the menu, on the menu's own object. One run plays at a time, and hiding the menu cuts it short.
/// Whether it finishes or is cut, `Settle` leaves the widgets as they are at its end.
class MenuEffect : public UiComponent {
public:
    explicit MenuEffect(MenuView& menu) : _menu(menu) {}

    bool IsPlaying() const { return _playing; }

protected:
    /// Ends the run before, and gives the token of the new one.
    CancellationToken Begin() {
        End();
        _playing = true;
        return _run.Restart(DestroyToken());
    }

    /// Stops all that still runs on the token.
    void End() {
        _run.Cancel();
        if (std::exchange(_playing, false)) Settle();
    }

    Handle<MenuView> _menu;

private:
    virtual void Settle() = 0;

    /// After the buttons, which take the scale that they wake with for their resting one.
    int ExecutionOrder() const override { return 1; }
    void OnDisable() override { End(); }

    CancellationSource _run;
    bool _playing = false;
};

} // namespace tendrio::game
