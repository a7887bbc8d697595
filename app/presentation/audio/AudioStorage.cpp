/*
 * Registers a storage's sounds with the audio service on creation and takes them out on
 * destruction, if the service still exists by then.
 */
#include "app/presentation/audio/AudioStorage.h"

#include "app/presentation/audio/AudioService.h"
#include "framework/injection/DependencyLocator.h"

namespace tendrio::app {

void AudioStorage::InjectDependencies() {
    _service = DependencyLocator::Resolve<AudioService>();
}

void AudioStorage::OnCreate() {
    _service->Storage.Register(*this);
}

void AudioStorage::OnDestroy() {
    if (_service) _service->Storage.Unregister(*this);
}

} // namespace tendrio::app
