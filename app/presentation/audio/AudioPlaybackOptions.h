#pragma once

#include "app/presentation/audio/AudioEntryReservation.h"
#include "app/presentation/audio/AudioTypes.h"
#include "platform/scene/Transform.h"

namespace tendrio::app {

/// One play of the audio service: `AudioPlaybackOptions::Create(channel).SetID("success").PlayOneShot()`. Each setter
/// gives a changed copy.
class [[nodiscard]] AudioPlaybackOptions {
public:
    /// Silent until it is given an ID or a volume.
    static AudioPlaybackOptions Create(AudioChannelType channel) { return AudioPlaybackOptions().SetChannel(channel); }

    /// The stored sound and its volume. An unknown ID warns, and leaves nothing to play.
    AudioPlaybackOptions SetID(const std::string& id) const;
    AudioPlaybackOptions SetGenerator(std::shared_ptr<AudioClip> clip) const { return With(&Self::_generator, clip); }
    AudioPlaybackOptions SetChannel(AudioChannelType channel) const { return With(&Self::_channel, channel); }
    AudioPlaybackOptions SetPreset(std::optional<AudioPresetType> preset) const { return With(&Self::_preset, preset); }
    AudioPlaybackOptions SetVolume(float volume) const { return With(&Self::_volume, volume); }
    AudioPlaybackOptions SetConstraint(Handle<Transform> target, Vector3 offset) const;
    /// In place of the channel's group.
    AudioPlaybackOptions SetBusOverride(std::shared_ptr<AudioMixerGroup> bus) const { return With(&Self::_bus, bus); }

    AudioChannelType Channel() const { return _channel; }
    bool HasConstraint() const { return static_cast<bool>(_constraint); }
    /// Warns when there is nothing to play.
    bool Validate() const;
    /// Readies a source that has just left the pool.
    void Apply(AudioSourceEntry& entry) const;

    void PlayOneShot() const;
    AudioEntryReservation PlayLoop() const;

private:
    using Self = AudioPlaybackOptions;

    AudioPlaybackOptions() = default;

    template <class T>
    AudioPlaybackOptions With(T Self::* field, T value) const {
        AudioPlaybackOptions changed = *this;
        changed.*field = std::move(value);
        return changed;
    }

    std::shared_ptr<AudioClip> _generator;
    AudioChannelType _channel = AudioChannelType::SFX;
    std::optional<AudioPresetType> _preset = AudioPresetType::Simple2D;
    float _volume = 0;
    Handle<Transform> _constraint;
    Vector3 _constraintOffset;
    std::shared_ptr<AudioMixerGroup> _bus;
};

} // namespace tendrio::app
