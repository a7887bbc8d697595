#pragma once

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/text/Label.h"

namespace tendrio::game {

/// A heart and a line that pop up on the HUD when a bought revive is used, drift upward and fade.
class FreeReviveToast final : public UiComponent {
public:
    /// Hidden until it is played.
    static FreeReviveToast& Create(RectTransform& parent);

    FreeReviveToast(CanvasGroup& group, Label& label) : _group(group), _label(label) {}

    /// Starts over if it is still showing.
    void Play();

private:
    Task<> Animate(CancellationToken token);

    Handle<CanvasGroup> _group;
    Handle<Label> _label;
    CancellationSource _animation;
};

} // namespace tendrio::game
