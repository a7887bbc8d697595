#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tendrio {

class AudioMixer;

/// A bus that voices play into. Its level is its exposed parameter plus what the present snapshot says, both in
/// decibels, on top of its parent's level.
class AudioMixerGroup {
public:
    const std::string& Name() const { return _name; }
    AudioMixer& Mixer() const { return *_mixer; }
    /// The linear gain from here to the output at a time of the audio clock. Any thread may ask.
    float GainAt(double clock) const;

private:
    friend class AudioMixer;

    AudioMixer* _mixer = nullptr;
    const AudioMixerGroup* _parent = nullptr;
    std::string _name;
    std::string _parameter;
    float _parameterLevel = 0;
    float _fadeFrom = 0;
    float _fadeTo = 0;
};

/// A named set of group levels.
class AudioMixerSnapshot {
public:
    const std::string& Name() const { return _name; }
    /// Moves every group from where it stands to its level here. Neither the time scale nor a slow frame affects it.
    void TransitionTo(float seconds) const;

private:
    friend class AudioMixer;

    AudioMixer* _mixer = nullptr;
    std::string _name;
    std::map<std::string, float> _levels;
};

/// A tree of groups with their parameters and snapshots. A pointer to one of those keeps the whole mixer alive.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    /// At this level and below a group is silent.
    static constexpr float SilentDecibels = -80;

    struct GroupLayout {
        std::string name;
        /// An earlier group, or empty for the output.
        std::string parent;
        /// The name under which the group's level is exposed, if it is.
        std::string parameter;
    };
    struct SnapshotLayout {
        std::string name;
        /// Decibels by group; 0 for a group that is left out.
        std::map<std::string, float> levels;
    };
    struct Layout {
        std::string name;
        std::vector<GroupLayout> groups;
        std::vector<SnapshotLayout> snapshots;
    };

    /// Every level starts at 0 dB. Throws `std::invalid_argument` when the layout refers to a group that it lacks.
    static std::shared_ptr<AudioMixer> Create(const Layout& layout);

    const std::string& Name() const { return _name; }
    /// These answer none for an unknown name.
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name);
    std::shared_ptr<AudioMixerSnapshot> FindSnapshot(std::string_view name);
    std::optional<float> GetFloat(std::string_view parameter) const;
    /// False when no such parameter is exposed.
    bool SetFloat(std::string_view parameter, float decibels);

private:
    friend class AudioMixerGroup;
    friend class AudioMixerSnapshot;

    AudioMixer() = default;
    const AudioMixerGroup& RequireGroup(const std::string& name);
    void StartTransition(const AudioMixerSnapshot& snapshot, float seconds);
    float SnapshotLevel(const AudioMixerGroup& group, double clock) const;
    float Gain(const AudioMixerGroup& group, double clock) const;

    std::string _name;
    std::deque<AudioMixerGroup> _groups;
    std::deque<AudioMixerSnapshot> _snapshots;
    /// Guards the levels, which the audio thread reads.
    mutable std::mutex _mutex;
    double _fadeStart = 0;
    float _fadeSeconds = 0;
};

} // namespace tendrio
