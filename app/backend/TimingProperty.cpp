/*
 * Drives the periodic tick, works out UTC day boundaries, and creates and removes the play timer
 * together with its save handler.
 */
#include "app/backend/TimingProperty.h"

#include "app/backend/BackendService.h"
#include "app/data/saves/SaveService.h"
#include "framework/injection/DependencyLocator.h"
#include "platform/async/Time.h"
#include "platform/scene/GameObject.h"

namespace tendrio::app {

void TimingProperty::TickProperty::Update() {
    _timer += Time::DeltaTime();
    if (_timer < Duration) return;
    // Subtracting keeps the remainder: with a Duration of 30, a timer at 30.4 goes on from 0.4.
    _timer -= Duration;
    OnPerform.Invoke();
}

void TimingProperty::TickProperty::Register(const Delegate<void()>& callback) {
    callback();
    OnPerform.Register(callback);
}

UtcTime TimingProperty::GetMidnightExpirationDate(int days) const {
    // At 15:00 UTC, 1 gives the coming midnight and 0 the one already past.
    return std::chrono::floor<std::chrono::days>(UtcNow()) + std::chrono::days(days);
}

void TimingProperty::PrepareUserState() {
    if (!_playTimer) _playTimer = _service->Owner().AddComponent<app::PlayTimer>();
    _playTimerSaveHandler = DependencyLocator::Resolve<SaveService>().CreateGlobalHandler(*_playTimer, "play_timer");
    _playTimer->Begin();
}

void TimingProperty::ClearUserState() {
    // Released first, since it was created on the timer destroyed next.
    _playTimerSaveHandler.reset();
    if (const auto timer = std::exchange(_playTimer, nullptr)) timer->Destroy();
}

} // namespace tendrio::app
