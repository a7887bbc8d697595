#pragma once

#include "app/presentation/audio/AudioPlaybackOptions.h"
#include "app/presentation/audio/AudioStorage.h"
#include "platform/audio/AudioMixer.h"
#include "platform/base/Strings.h"

namespace tendrio::app {

/// Plays the app's own sounds, apart from the game's: `audio.Playback.PlayOneShot("success", AudioChannelType::SFX)`.
/// Each play takes a source from a pool below the service. A one-shot's comes back by itself, a loop's when its
/// reservation is disposed.
class AudioService : public Component, public IBindDependency {
public:
    /// The sounds of all living storages. The first to bring an ID keeps it.
    class StorageProperty {
    public:
        void Register(const AudioStorage& storage);
        void Unregister(const AudioStorage& storage);
        const AudioEntry* TryGetEntry(const std::string& id) const;
        const AudioEntry& GetEntry(const std::string& id) const;

    private:
        StringMap<AudioEntry> _entries;
    };

    struct MixersProperty {
        std::shared_ptr<AudioMixer> Asset;
        AudioChannelTypeData<std::shared_ptr<AudioMixerGroup>> Groups;
        AudioSnapshotTypeData<std::shared_ptr<AudioMixerSnapshot>> Snapshots;

        const std::shared_ptr<AudioMixerGroup>& GetMixer(AudioChannelType channel) const { return Groups[channel]; }
        const std::shared_ptr<AudioMixerSnapshot>& GetSnapshot(AudioSnapshotType type) const { return Snapshots[type]; }
        void TransitionTo(AudioSnapshotType snapshot, float duration) const;
        void ReportGaps() const;
    };

    /// The channels' levels, kept in the mixer's exposed parameters. Halving a volume takes off 10 dB.
    class VolumeProperty {
    public:
        explicit VolumeProperty(const MixersProperty& mixer) : _mixer(mixer) {}

        static std::string FormatVolumeParameter(AudioChannelType channel) { return NameOf(channel) + " Volume"; }

        float GetVolume(AudioChannelType channel) const;
        void SetVolume(AudioChannelType channel, float linear) const;
        bool GetMute(AudioChannelType channel) const;
        /// Unmuting gives the full level, not the earlier one.
        void SetMute(AudioChannelType channel, bool mute) const;
        /// 0, and no effect, for a channel that lacks its group or its parameter.
        float GetDecibels(AudioChannelType channel) const;
        void SetDecibels(AudioChannelType channel, float decibels) const;

    private:
        AudioMixer* MixerExposing(AudioChannelType channel) const;

        const MixersProperty& _mixer;
    };

    /// It grows to the most sources that were in use at once.
    class PoolProperty {
    public:
        explicit PoolProperty(AudioService& service) : _service(service) {}

        /// A source at full volume, flat and not looping, on the channel's group.
        AudioSourceEntry& Retrieve(AudioChannelType channel);
        AudioEntryReservation Lease(AudioChannelType channel) { return {_service, Retrieve(channel)}; }
        /// Until `owner` is destroyed.
        AudioSourceEntry& AutoLease(AudioChannelType channel, Component& owner);
        void Return(AudioSourceEntry& entry);
        int IdleCount() const { return static_cast<int>(_idle.size()); }

    private:
        AudioSourceEntry& CreateSource();

        AudioService& _service;
        std::vector<Handle<AudioSourceEntry>> _idle;
        int _rollingSourceIndex = 0;
    };

    /// Sources whose settings a play copies: all but the volume, the loop and the group.
    struct PresetsProperty {
        KeyValueList<AudioPresetType, Handle<AudioSource>> Components;

        void Apply(AudioPresetType type, AudioSource& destination) const;
        static void CopyPreset(const AudioSource& source, AudioSource& destination);
    };

    /// Disposes reservations when their time is up. It counts game time, and allows each half a second more.
    class RecyclerProperty {
    public:
        void ScheduleWithPlayback(const AudioEntryReservation& item) { Schedule(item, Grace, true); }
        void ScheduleWithDuration(const AudioEntryReservation& item, float duration) {
            Schedule(item, duration + Grace, false);
        }
        void Tick();

    private:
        static constexpr float Grace = 0.5f;

        struct Entry {
            AudioEntryReservation item;
            double lifeStamp;
            /// It is also kept while it plays.
            bool monitorPlayback;

            bool IsExpired() const;
        };

        void Schedule(const AudioEntryReservation& item, float duration, bool monitorPlayback);

        std::vector<Entry> _entries;
    };

    class PlaybackProperty {
    public:
        explicit PlaybackProperty(PoolProperty& pool) : _pool(pool) {}

        void PlayOneShot(const AudioPlaybackOptions& options);
        void PlayOneShot(const std::string& id, AudioChannelType channel);
        void PlayOneShot(std::shared_ptr<AudioClip> generator, AudioChannelType channel);
        /// The reservation is not held when there was nothing to play.
        AudioEntryReservation PlayLoop(const AudioPlaybackOptions& options) { return Start(options, true); }
        AudioEntryReservation PlayLoop(const std::string& id, AudioChannelType channel);
        AudioEntryReservation PlayLoop(std::shared_ptr<AudioClip> generator, AudioChannelType channel);
        void StopLoop(AudioEntryReservation& reservation) { std::exchange(reservation, {}).Dispose(); }
        /// For a long run of cues: plays the first `initial`, and from then on leaves out `skip` after each.
        void PlayStackedAudio(int index, int initial, int skip, const std::string& cue, AudioChannelType channel);

    private:
        AudioEntryReservation Start(const AudioPlaybackOptions& options, bool loop);

        PoolProperty& _pool;
    };

    StorageProperty Storage;
    MixersProperty Mixer;
    VolumeProperty Volume{Mixer};
    PoolProperty Pool{*this};
    PresetsProperty Presets;
    RecyclerProperty Recycler;
    PlaybackProperty Playback{Pool};

    void BindDependencies() override;

private:
    void OnCreate() override { Mixer.ReportGaps(); }
    void OnFrame() override { Recycler.Tick(); }
};

} // namespace tendrio::app
