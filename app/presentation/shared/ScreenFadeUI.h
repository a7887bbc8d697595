#pragma once

#include "platform/async/Task.h"
#include "platform/ui/CanvasGroup.h"

namespace tendrio::app {

/// A curtain over the whole screen. A fade always runs all the way, wherever the last one stood.
class ScreenFadeUI : public Component {
public:
    Handle<tendrio::CanvasGroup> CanvasGroup;
    /// In seconds of game time.
    float Duration = 0.5f;

    /// Covered, or on the way there.
    bool IsOn() const { return _on; }
    GameObject& Context() const { return CanvasGroup->Owner(); }

    /// Covers the screen. A fade that still runs ends as cancelled.
    Task<> FadeIn() { return Fade(true, _fading.Restart(DestroyToken())); }
    Task<> FadeOut() { return Fade(false, _fading.Restart(DestroyToken())); }
    void SetState(bool active);

private:
    Task<> Fade(bool on, CancellationToken token);

    CancellationSource _fading;
    bool _on = false;
};

} // namespace tendrio::app
