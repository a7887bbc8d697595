/*
 * Runs one task for the object's whole life, which each frame ages the load and moves the bar.
 * `Finish` sets a flag that this task reads, and returns the same task, so awaiting it means
 * waiting for a full bar.
 */
#include "app/startup/loading/FakeLoadingProgress.h"

#include "app/analytics/AnalyticsService.h"
#include "app/presentation/shared/UnifiedUIService.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/async/Waits.h"
#include "platform/base/Math.h"

namespace tendrio::app {
namespace {

// In durations.
constexpr float HoldsAt = 0.8f;
// With a duration of 10 seconds, overtime begins after 8 and bad internet after 20.
constexpr float BadInternetAfter = 2;
// For the same 10 the bar then moves 20 a second, so the last fifth takes a tenth of a second.
constexpr float RunOutPerSecond = 2;

} // namespace

FakeLoadingProgress::FakeLoadingProgress(LoadingScreen& screen, float duration, CancellationToken cancellation)
    : _screen(screen), _duration(duration), _operation(Run(std::move(cancellation))) {}

Task<> FakeLoadingProgress::Finish() {
    _finished = true;
    return _operation;
}

Task<> FakeLoadingProgress::Run(CancellationToken cancellation) {
    const Handle<InfoPopup> popup = DependencyLocator::Resolve<UnifiedUIService>().InfoPopup;
    for (;; co_await NextFrame(cancellation)) {
        // `continue` still waits for the next frame, as the wait is the loop's step.
        if (popup->DisplayState() == UIElement::DisplayStateMode::Shown) continue;
        if (!_finished) AgeBy(Time::DeltaTime());
        MoveBar(Time::DeltaTime());
        // Before `Finish` the target is 8 of 10, so the task cannot end early.
        if (Approximately(_position, _duration)) co_return;
    }
}

void FakeLoadingProgress::AgeBy(float seconds) {
    _elapsed += seconds;
    // One state a call: after a single frame of 25 seconds the load enters overtime, and bad
    // internet only on the next frame.
    if (_state == LoadingState::Normal && _elapsed > _duration * HoldsAt) {
        Enter(LoadingState::Overtime);
    } else if (_state == LoadingState::Overtime && _elapsed > _duration * BadInternetAfter) {
        Enter(LoadingState::BadInternet);
    }
}

void FakeLoadingProgress::Enter(LoadingState state) {
    _state = state;
    _screen->Instructions.Set(state);
    _screen->ShowLoading();
    DependencyLocator::Resolve<AnalyticsService>().SendLoadingScreenStateEvent(NameOf(state));
}

void FakeLoadingProgress::MoveBar(float seconds) {
    const float target = _finished ? _duration : _duration * HoldsAt;
    const float speed = _finished ? _duration * RunOutPerSecond : 1;
    _position = MoveTowards(_position, target, seconds * speed);
    _screen->SetProgressValue(Clamp01(_position / _duration));
}

} // namespace tendrio::app
