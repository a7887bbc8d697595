/*
 * Adds up frame time while the timer is on, and raises OnSaveDirty when it is stopped, paused or
 * quit.
 */
#include "app/data/saves/PlayTimer.h"

#include "platform/async/Time.h"

namespace tendrio::app {

void PlayTimer::Stop() {
    _isOn = false;
    OnSaveDirty.Invoke();
}

void PlayTimer::Save() {
    if (_isOn) OnSaveDirty.Invoke();
}

void PlayTimer::OnFrame() {
    if (_isOn) _timer += Time::DeltaTime();
}

void PlayTimer::OnPause(bool paused) {
    if (paused) Save();
}

} // namespace tendrio::app
