/*
 * Plays sounds on pooled sources and sets channel levels in the mixer. A play goes through Start,
 * which leases a source, lets the options configure it and starts it. One-shots are then disposed
 * after playback, loops by whoever holds their reservation. The recycler, ticked every frame,
 * disposes the reservations scheduled with it. Return puts a source back in the pool and ends its
 * turn, after which older reservations no longer hold it.
 */
#include "app/presentation/audio/AudioService.h"

#include "framework/injection/DependencyLocator.h"
#include "platform/async/Time.h"
#include "platform/base/Math.h"
#include "platform/scene/GameObject.h"

namespace tendrio::app {
namespace {

constexpr float MuteDecibels = AudioMixer::SilentDecibels;
constexpr float DecibelsPerDoubling = 10;

// Options start at volume 0, so a clip set on its own would play silently.
AudioPlaybackOptions AtFullVolume(std::shared_ptr<AudioClip> generator, AudioChannelType channel) {
    return AudioPlaybackOptions::Create(channel).SetGenerator(std::move(generator)).SetVolume(1);
}

} // namespace

void AudioService::BindDependencies() {
    DependencyLocator::BindBehaviour(this);
}

void AudioService::StorageProperty::Register(const AudioStorage& storage) {
    for (const auto& [id, entry] : storage.Entries) {
        if (!_entries.emplace(id, entry).second)
            Log::Error("Duplicate Audio Generator {0} Found in Storage {1}", id, storage.Name());
    }
}

void AudioService::StorageProperty::Unregister(const AudioStorage& storage) {
    for (const auto& [id, entry] : storage.Entries) _entries.erase(id);
}

const AudioEntry* AudioService::StorageProperty::TryGetEntry(const std::string& id) const {
    const auto found = _entries.find(id);
    return found == _entries.end() ? nullptr : &found->second;
}

const AudioEntry& AudioService::StorageProperty::GetEntry(const std::string& id) const {
    if (const AudioEntry* entry = TryGetEntry(id)) return *entry;
    throw std::invalid_argument("No Audio Entry With ID " + id + " Registered");
}

void AudioService::MixersProperty::TransitionTo(AudioSnapshotType snapshot, float duration) const {
    if (const auto& target = GetSnapshot(snapshot)) target->TransitionTo(duration);
}

void AudioService::MixersProperty::ReportGaps() const {
    for (const auto& [channel, group] : Groups) {
        if (!group) Log::Error("No Audio Mixer Group Assigned For {0}", NameOf(channel));
    }
    for (const auto& [type, snapshot] : Snapshots) {
        if (!snapshot) Log::Error("No Audio Mixer Snapshot Assigned For {0}", NameOf(type));
    }
}

// Inverse of SetVolume: -10 dB gives 2^(-10 / 10) = 0.5.
float AudioService::VolumeProperty::GetVolume(AudioChannelType channel) const {
    return std::exp2(GetDecibels(channel) / DecibelsPerDoubling);
}

void AudioService::VolumeProperty::SetVolume(AudioChannelType channel, float linear) const {
    // A linear 0.25 gives log2(0.25) * 10 = -20 dB. Zero and below have no usable logarithm and go
    // straight to the mute level, which is also the floor for tiny values.
    SetDecibels(channel, linear > 0 ? std::max(std::log2(linear) * DecibelsPerDoubling, MuteDecibels) : MuteDecibels);
}

// There is no separate mute flag, so a channel set to volume 0 reads as muted too.
bool AudioService::VolumeProperty::GetMute(AudioChannelType channel) const {
    return Approximately(GetDecibels(channel), MuteDecibels);
}

void AudioService::VolumeProperty::SetMute(AudioChannelType channel, bool mute) const {
    SetDecibels(channel, mute ? MuteDecibels : 0);
}

float AudioService::VolumeProperty::GetDecibels(AudioChannelType channel) const {
    const AudioMixer* mixer = MixerExposing(channel);
    // The dereference relies on MixerExposing having found the parameter.
    return mixer ? *mixer->GetFloat(FormatVolumeParameter(channel)) : 0;
}

void AudioService::VolumeProperty::SetDecibels(AudioChannelType channel, float decibels) const {
    if (AudioMixer* mixer = MixerExposing(channel)) mixer->SetFloat(FormatVolumeParameter(channel), decibels);
}

AudioMixer* AudioService::VolumeProperty::MixerExposing(AudioChannelType channel) const {
    const auto& group = _mixer.GetMixer(channel);
    // Nothing is logged here, as ReportGaps already names the missing groups on creation.
    if (!group) return nullptr;
    const std::string parameter = FormatVolumeParameter(channel);
    if (group->Mixer().GetFloat(parameter)) return &group->Mixer();
    Log::Info("No Parameter {0} Found on Mixer {1}", parameter, group->Mixer().Name());
    return nullptr;
}

AudioSourceEntry& AudioService::PoolProperty::Retrieve(AudioChannelType channel) {
    // A new source goes through _idle too, so both cases leave by the same pop below.
    if (_idle.empty()) _idle.emplace_back(CreateSource());
    AudioSourceEntry& entry = *_idle.back();
    _idle.pop_back();

    AudioSource& source = entry.Source();
    // The last play may have left the source spatial, looping, quieter or on another group. Of the
    // spatial settings only the blend is reset; a preset applied later replaces them all.
    SpatialSettings flat = source.Spatial();
    flat.blend = 0;
    source.SetSpatial(flat);
    source.SetLoop(false);
    source.SetVolume(1);
    source.SetOutput(_service.Mixer.GetMixer(channel));
    return entry;
}

AudioSourceEntry& AudioService::PoolProperty::AutoLease(AudioChannelType channel, Component& owner) {
    // The reservation is a plain value, so losing this local at the end does not free the source.
    const AudioEntryReservation reservation = Lease(channel);
    reservation.DisposeWith(owner);
    return reservation.Entry();
}

void AudioService::PoolProperty::Return(AudioSourceEntry& entry) {
    _idle.emplace_back(entry);
    // Reservations compare their own turn with the entry's, so a copy kept by an earlier user
    // can't dispose the source under its next one.
    entry.EndTurn();
}

AudioSourceEntry& AudioService::PoolProperty::CreateSource() {
    return _service.Owner().AddChildWith<AudioSourceEntry>(fmt::format("Audio Source {0}", _rollingSourceIndex++));
}

void AudioService::PresetsProperty::Apply(AudioPresetType type, AudioSource& destination) const {
    const auto* preset = Components.TryGetValue(type);
    if (!preset) return Log::Error("No Audio Preset {0} Defined In Audio Service", NameOf(type));
    CopyPreset(**preset, destination);
}

// Volume is left out because the options set it before they apply the preset, and copying it would
// overwrite that level.
void AudioService::PresetsProperty::CopyPreset(const AudioSource& source, AudioSource& destination) {
    destination.SetPriority(source.Priority());
    destination.SetPitch(source.Pitch());
    destination.SetPan(source.Pan());
    destination.SetSpatial(source.Spatial());
    if (source.Spatial().rolloff == AudioRolloff::Custom) {
        Log::Warning(
            "Custom Curve Used For Audio Service Preset Audio Source, Custom Curve Allocation Needs to be "
            "Investigated");
    }
}

void AudioService::RecyclerProperty::Schedule(const AudioEntryReservation& item, float duration, bool monitorPlayback) {
    _entries.push_back({item, Time::Now() + duration, monitorPlayback});
}

bool AudioService::RecyclerProperty::Entry::IsExpired() const {
    // A reservation scheduled with playback at time 10 expires at 10.5, or when its source stops
    // if that is later.
    return lifeStamp <= Time::Now() && !(monitorPlayback && item.Source().IsPlaying());
}

void AudioService::RecyclerProperty::Tick() {
    for (const Entry& entry : _entries) {
        if (entry.IsExpired()) entry.item.Dispose();
    }
    // Drops what was just disposed, and also reservations that were disposed elsewhere before
    // their time.
    std::erase_if(_entries, [](const Entry& entry) { return !entry.item.IsHeld(); });
}

AudioEntryReservation AudioService::PlaybackProperty::Start(const AudioPlaybackOptions& options, bool loop) {
    // Checked before the lease, so a play without a clip takes no source from the pool.
    if (!options.Validate()) return {};
    const AudioEntryReservation reservation = _pool.Lease(options.Channel());
    options.Apply(reservation.Entry());
    reservation.Source().SetLoop(loop);
    reservation.Source().Play();
    return reservation;
}

void AudioService::PlaybackProperty::PlayOneShot(const AudioPlaybackOptions& options) {
    Start(options, false).DisposeAfterPlayback();
}

void AudioService::PlaybackProperty::PlayOneShot(const std::string& id, AudioChannelType channel) {
    PlayOneShot(AudioPlaybackOptions::Create(channel).SetID(id));
}

void AudioService::PlaybackProperty::PlayOneShot(std::shared_ptr<AudioClip> generator, AudioChannelType channel) {
    PlayOneShot(AtFullVolume(std::move(generator), channel));
}

AudioEntryReservation AudioService::PlaybackProperty::PlayLoop(const std::string& id, AudioChannelType channel) {
    return PlayLoop(AudioPlaybackOptions::Create(channel).SetID(id));
}

AudioEntryReservation AudioService::PlaybackProperty::PlayLoop(std::shared_ptr<AudioClip> generator,
                                                               AudioChannelType channel) {
    return PlayLoop(AtFullVolume(std::move(generator), channel));
}

void AudioService::PlaybackProperty::PlayStackedAudio(int index, int initial, int skip, const std::string& cue,
                                                      AudioChannelType channel) {
    // With initial 3 and skip 2, indices 0, 1 and 2 play, then 3, 6 and 9. A skip of 0 or less
    // plays every cue, which also keeps a skip of -1 from dividing by zero.
    if (index < initial || skip <= 0 || (index - initial) % (skip + 1) == 0) PlayOneShot(cue, channel);
}

} // namespace tendrio::app
