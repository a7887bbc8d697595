/*
 * Turns one set of play settings into calls on the audio service. The play methods pass the
 * options to the service's playback part, which checks them with Validate, leases a pooled source
 * and calls Apply on it before starting it.
 */
#include "app/presentation/audio/AudioPlaybackOptions.h"

#include "app/presentation/audio/AudioService.h"
#include "framework/injection/DependencyLocator.h"

namespace tendrio::app {
namespace {

AudioService& Service() {
    return DependencyLocator::Resolve<AudioService>();
}

} // namespace

AudioPlaybackOptions AudioPlaybackOptions::SetID(const std::string& id) const {
    // Clip and volume are both replaced, so a SetVolume meant to override the stored level must
    // come after SetID.
    if (const AudioEntry* entry = Service().Storage.TryGetEntry(id))
        return SetGenerator(entry->Generator).SetVolume(entry->Volume);
    Log::Warning("No Audio Generator Found With ID {0}", id);
    return SetGenerator(nullptr);
}

AudioPlaybackOptions AudioPlaybackOptions::SetConstraint(Handle<Transform> target, Vector3 offset) const {
    return With(&Self::_constraint, target).With(&Self::_constraintOffset, offset);
}

bool AudioPlaybackOptions::Validate() const {
    if (!_generator) Log::Warning("No Audio Generator Assigned");
    return _generator != nullptr;
}

void AudioPlaybackOptions::Apply(AudioSourceEntry& entry) const {
    AudioSource& source = entry.Source();
    if (HasConstraint()) entry.ConstraintPosition(*_constraint, _constraintOffset);
    // Retrieve hands the source over at volume 1, so a setting of 0.4 gives 1 * 0.4 = 0.4.
    source.SetVolume(source.Volume() * _volume);
    if (_preset) Service().Presets.Apply(*_preset, source);
    if (_bus) source.SetOutput(_bus);
    source.SetClip(_generator);
}

void AudioPlaybackOptions::PlayOneShot() const {
    Service().Playback.PlayOneShot(*this);
}

AudioEntryReservation AudioPlaybackOptions::PlayLoop() const {
    return Service().Playback.PlayLoop(*this);
}

} // namespace tendrio::app
