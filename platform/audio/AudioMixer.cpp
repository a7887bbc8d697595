/*
 * Builds a tree of groups from a layout and works out the gain from any group to the output. Each
 * group holds the two ends of its own fade, while the start and duration are shared by the whole
 * mixer, so one transition runs at a time and a new one takes over from the old. Fades are not
 * stepped: a level is computed from the audio clock whenever a voice asks for its gain.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/audio/AudioEngine.h"
#include "platform/base/Math.h"

namespace tendrio {
namespace {

// The result points at the part but shares ownership of the mixer. Parts sit in a deque because
// adding to its end moves none of them, so these pointers and the parent links stay valid.
template <class Part>
std::shared_ptr<Part> FindPart(AudioMixer& mixer, std::deque<Part>& parts, std::string_view name) {
    const auto part = std::ranges::find(parts, name, &Part::Name);
    return part == parts.end() ? nullptr : std::shared_ptr<Part>(mixer.shared_from_this(), &*part);
}

} // namespace

float AudioMixerGroup::GainAt(double clock) const {
    return _mixer->Gain(*this, clock);
}

void AudioMixerSnapshot::TransitionTo(float seconds) const {
    _mixer->StartTransition(*this, seconds);
}

std::shared_ptr<AudioMixer> AudioMixer::Create(const Layout& layout) {
    // Owned by a shared pointer from the start, since RequireGroup below ends in shared_from_this.
    std::shared_ptr<AudioMixer> mixer(new AudioMixer);
    mixer->_name = layout.name;
    for (const auto& [name, parent, parameter] : layout.groups) {
        AudioMixerGroup group;
        group._mixer = mixer.get();
        // The group is not in the list yet, so it can name neither itself nor a later one as its
        // parent. That rules out cycles, on which the walk in Gain would never end.
        group._parent = parent.empty() ? nullptr : &mixer->RequireGroup(parent);
        group._name = name;
        group._parameter = parameter;
        mixer->_groups.push_back(std::move(group));
    }
    for (const auto& [name, levels] : layout.snapshots) {
        for (const auto& level : levels) mixer->RequireGroup(level.first);
        AudioMixerSnapshot& snapshot = mixer->_snapshots.emplace_back();
        snapshot._mixer = mixer.get();
        snapshot._name = name;
        snapshot._levels = levels;
    }
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) {
    return FindPart(*this, _groups, name);
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(std::string_view name) {
    return FindPart(*this, _snapshots, name);
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    const auto group = std::ranges::find(_groups, parameter, &AudioMixerGroup::_parameter);
    // Groups without an exposed parameter store an empty name, which an empty query would
    // otherwise match.
    if (parameter.empty() || group == _groups.end()) return std::nullopt;
    return group->_parameterLevel;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const auto group = std::ranges::find(_groups, parameter, &AudioMixerGroup::_parameter);
    if (parameter.empty() || group == _groups.end()) return false;
    const std::scoped_lock lock(_mutex);
    // The floor also catches a value that is not a number, since fmax then returns the other
    // operand.
    group->_parameterLevel = std::fmax(decibels, SilentDecibels);
    return true;
}

const AudioMixerGroup& AudioMixer::RequireGroup(const std::string& name) {
    const auto group = FindGroup(name);
    if (!group) throw std::invalid_argument("The mixer " + _name + " has no group " + name);
    return *group;
}

void AudioMixer::StartTransition(const AudioMixerSnapshot& snapshot, float seconds) {
    const double clock = AudioEngine::Instance().Clock();
    const std::scoped_lock lock(_mutex);
    for (AudioMixerGroup& group : _groups) {
        const auto level = snapshot._levels.find(group._name);
        // Read before the target and the shared start and duration are overwritten, as it depends
        // on all of them. A fade from 0 to -20 dB that is cut off halfway goes on from -10,
        // without a jump.
        group._fadeFrom = SnapshotLevel(group, clock);
        group._fadeTo = level == snapshot._levels.end() ? 0 : level->second;
    }
    _fadeStart = clock;
    _fadeSeconds = seconds;
}

float AudioMixer::SnapshotLevel(const AudioMixerGroup& group, double clock) const {
    // With no duration the fade counts as done, which is also the state before the first
    // transition.
    const float progress = _fadeSeconds > 0 ? static_cast<float>(clock - _fadeStart) / _fadeSeconds : 1;
    return Lerp(group._fadeFrom, group._fadeTo, progress);
}

float AudioMixer::Gain(const AudioMixerGroup& group, double clock) const {
    const std::scoped_lock lock(_mutex);
    float decibels = 0;
    for (const AudioMixerGroup* bus = &group; bus; bus = bus->_parent) {
        decibels += bus->_parameterLevel + SnapshotLevel(*bus, clock);
    }
    // Adding decibels multiplies gains: -6 within a parent at -14 makes -20 dB, a gain of 0.1. The
    // sum is what counts as silent, so -50 within -30 gives exactly 0, and a voice can then skip
    // decoding.
    return decibels <= SilentDecibels ? 0 : std::pow(10.0f, decibels / 20);
}

} // namespace tendrio
