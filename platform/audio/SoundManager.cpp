/*
 * Turns a sound ID into a playing voice. Play finds the group, picks a clip, makes room, settles
 * pitch and place, and records the result in `_playing`. Through that record, later changes of
 * volume, mute, pause and target position reach voices that have already started. Ended voices
 * stay in it until a later Play clears them out or the manager is disabled.
 */
#include "platform/audio/SoundManager.h"

#include <algorithm>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/PlaylistController.h"
#include "platform/base/Log.h"
#include "platform/base/Math.h"
#include "platform/base/ProcessState.h"
#include "platform/base/Random.h"
#include "platform/scene/Resources.h"

namespace tendrio {
namespace {

Handle<SoundManager>& Current() {
    return ProcessState<Handle<SoundManager>>();
}

} // namespace

SoundManager::SoundManager(std::vector<SoundGroup> groups, SpatialSettings placement)
    : _placement(std::move(placement)) {
    for (SoundGroup& group : groups) {
        // The key needs its own copy, because the group is moved into the entry, ID and all.
        std::string id = group.id;
        _entries.emplace(std::move(id), Entry{std::move(group)});
    }
}

SoundManager* SoundManager::Instance() {
    return Current().Get();
}

std::shared_ptr<AudioVoice> SoundManager::Play(std::string_view id, const SoundRequest& request) {
    const auto entry = _entries.find(id);
    if (entry == _entries.end() || entry->second.group.clips.empty()) {
        WarnOnce(fmt::format("[SoundManager] No sound group has the ID {}", id));
        return nullptr;
    }
    const SoundGroup& group = entry->second.group;
    // Held back, these would all go off together on resuming.
    if (_paused && !group.loop) return nullptr;
    auto clip = PickClip(entry->second);
    // Leaving before MakeRoom means that a missing clip does not cost a playing voice its place.
    if (!clip) return nullptr;

    MakeRoom(group);
    // The group pointer leads into `_entries`, which is filled only in the constructor. Erasing an
    // entry while its sounds are recorded would leave it dangling.
    Playing playing{&group, request};
    // SettingsOf relies on a pitch being present. It is drawn once and stored, so reconfiguring a
    // voice does not change it. A jitter of 0.1 gives a pitch between 0.9 and 1.1.
    if (!request.pitch) playing.request.pitch = 1 + Random::Range(-group.pitchJitter, group.pitchJitter);
    // A target takes precedence over a given position.
    if (request.target) playing.request.position = request.target->Position();
    playing.voice = AudioEngine::Instance().Play(std::move(clip), SettingsOf(playing));
    // A loop can be started during a pause; it is then held until the pause ends.
    playing.voice->SetPaused(_paused);
    return _playing.emplace_back(std::move(playing)).voice;
}

void SoundManager::Stop(std::string_view id) {
    for (const Playing& playing : _playing) {
        if (playing.group->id == id) playing.voice->Stop();
    }
}

bool SoundManager::IsPlaying(std::string_view id) const {
    return std::ranges::any_of(
        _playing, [&](const Playing& playing) { return playing.group->id == id && playing.voice->IsPlaying(); });
}

const SoundGroup* SoundManager::FindGroup(std::string_view id) const {
    const auto entry = _entries.find(id);
    return entry == _entries.end() ? nullptr : &entry->second.group;
}

void SoundManager::SetMasterVolume(float volume) {
    _masterVolume = Clamp01(volume);
    Reconfigure();
}

// Muting sends the voices a volume of 0 and neither stops nor pauses them.
void SoundManager::SetMuted(bool muted) {
    _muted = muted;
    Reconfigure();
}

void SoundManager::SetPaused(bool paused) {
    _paused = paused;
    for (const Playing& playing : _playing) playing.voice->SetPaused(paused);
    for (PlaylistController* controller : PlaylistController::All()) controller->SetPaused(paused);
}

void SoundManager::OnEnable() {
    Current() = this;
}

void SoundManager::OnLateFrame() {
    for (Playing& playing : _playing) {
        if (playing.request.target) playing.request.position = playing.request.target->Position();
        // Sounds with a fixed position are configured again too, since the listener may have
        // moved.
        if (playing.request.position) playing.voice->Configure(SettingsOf(playing));
    }
}

void SoundManager::OnDisable() {
    for (const Playing& playing : _playing) playing.voice->Stop();
    _playing.clear();
    // Another manager may have been enabled since, and it must stay the current one.
    if (Instance() == this) Current() = nullptr;
}

std::shared_ptr<AudioClip> SoundManager::PickClip(Entry& entry) {
    const auto count = static_cast<int>(entry.group.clips.size());
    // The step moves on from the last clip and wraps round: of three clips, after index 2 a step
    // of 1 gives 0 and a step of 2 gives 1. Play has already turned away groups without clips, so
    // `count` is not zero.
    entry.lastClip = (entry.lastClip + Random::Range(1, count)) % count;
    const std::string& path = entry.group.clips[entry.lastClip];
    auto clip = Resources::Load<AudioClip>(path);
    if (!clip) WarnOnce(fmt::format("[SoundManager] The clip {} of {} is missing", path, entry.group.id));
    return clip;
}

void SoundManager::MakeRoom(const SoundGroup& group) {
    // Ended voices go first, so that they do not count towards the limit.
    std::erase_if(_playing, [](const Playing& playing) { return playing.voice->HasEnded(); });
    // A limit of zero or less is taken as one.
    if (std::ranges::count(_playing, &group, &Playing::group) < std::max(group.maxVoices, 1)) return;
    // New sounds are added at the back, so the first match is the group's oldest.
    std::ranges::find(_playing, &group, &Playing::group)->voice->Stop();
}

VoiceSettings SoundManager::SettingsOf(const Playing& playing) const {
    const SoundRequest& request = playing.request;
    // The factors multiply: a group at 0.8, a request at 0.5 and a master volume of 0.5 give 0.2.
    const VoiceSettings settings{.volume = _muted ? 0 : playing.group->volume * request.volume * _masterVolume,
                                 .pitch = *request.pitch,
                                 .loop = playing.group->loop,
                                 .output = playing.group->output};
    return request.position ? _placement.Place(settings, *request.position) : settings;
}

void SoundManager::Reconfigure() {
    for (const Playing& playing : _playing) playing.voice->Configure(SettingsOf(playing));
}

void SoundManager::WarnOnce(std::string message) {
    // The whole text is compared, so each unknown ID and each missing clip gets a warning of its
    // own.
    if (std::ranges::find(_warnings, message) == _warnings.end())
        Log::Warning(_warnings.emplace_back(std::move(message)));
}

} // namespace tendrio
