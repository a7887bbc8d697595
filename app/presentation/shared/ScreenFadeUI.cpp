/*
 * Steps a canvas group's alpha once a frame, then lets SetState fix the exact end value and switch
 * the object off once uncovered.
 */
#include "app/presentation/shared/ScreenFadeUI.h"

#include "platform/async/Time.h"
#include "platform/async/Waits.h"

namespace tendrio::app {

void ScreenFadeUI::SetState(bool active) {
    _on = active;
    CanvasGroup->SetAlpha(active ? 1 : 0);
    Context().SetActive(active);
}

Task<> ScreenFadeUI::Fade(bool on, CancellationToken token) {
    _on = on;
    Context().SetActive(true);
    // With Duration 0.5 and frames of 0.125, progress is 0.25, 0.5, 0.75; SetState supplies the
    // last step.
    for (float timer = Time::DeltaTime(); timer < Duration; timer += Time::DeltaTime()) {
        const float progress = timer / Duration;
        CanvasGroup->SetAlpha(on ? progress : 1 - progress);
        co_await NextFrame(token);
    }
    SetState(on);
}

} // namespace tendrio::app
