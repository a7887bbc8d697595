/*
 * Plays a sound and raises the session count when the scene's save has been loaded, then marks the
 * save as changed.
 */
#include "app/startup/levels/LevelSample.h"

#include "app/presentation/audio/AudioService.h"
#include "framework/injection/DependencyLocator.h"

namespace tendrio::app {

void LevelSample::InjectDependencies() {
    _audio = DependencyLocator::Resolve<AudioService>();
}

void LevelSample::OnSceneSaveLoaded() {
    _audio->Playback.PlayOneShot("success", AudioChannelType::SFX);
    // Stops at the largest int, since overflow of a signed number is undefined.
    if (_progress.SessionCount < std::numeric_limits<int>::max()) ++_progress.SessionCount;
    OnSaveDirty.Invoke();
    Log::Info("Session Count {0}", _progress.SessionCount);
}

} // namespace tendrio::app
