/*
 * Plays the tracks of one playlist in order and begins again after the last. Every start goes
 * through StartTrack, which replaces the voice; a null voice means stopped. On each frame OnFrame
 * first advances a running fade, then goes on to the next track once the voice has ended. Volume
 * and pause are kept here as well as in the voice, so they carry over from track to track.
 */
#include "platform/audio/PlaylistController.h"

#include <algorithm>

#include "platform/async/Time.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/base/Math.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scenes.h"

namespace tendrio {
namespace {

std::string_view LastPart(std::string_view path) {
    // Without a slash, `rfind` gives `npos`, and adding 1 wraps to 0, so the whole path is
    // returned.
    return path.substr(path.rfind('/') + 1);
}

} // namespace

std::vector<PlaylistController*> PlaylistController::All() {
    return Scenes::FindComponents<PlaylistController>();
}

PlaylistController* PlaylistController::Find(std::string_view name) {
    const auto all = All();
    const auto match = std::ranges::find(all, name, &Component::Name);
    return match == all.end() ? nullptr : *match;
}

void PlaylistController::StartPlaylist(std::string_view name) {
    const auto playlist = std::ranges::find(_settings.playlists, name, &Playlist::name);
    if (playlist == _settings.playlists.end() || playlist->tracks.empty()) {
        Log::Warning("[{}] There is no playlist {}", Name(), name);
        return;
    }
    // This must be set before StartTrack, which finds its track through the present playlist.
    _playlist = playlist - _settings.playlists.begin();
    StartTrack(0);
}

void PlaylistController::PlayTrack(std::string_view name) {
    const auto tracks = Tracks();
    const auto track = std::ranges::find(tracks, name, LastPart);
    if (track == tracks.end()) {
        Log::Warning("[{}] The playlist has no track {}", Name(), name);
        return;
    }
    StartTrack(track - tracks.begin());
}

void PlaylistController::StopPlaylist() {
    // Emptying the voice is what keeps OnFrame from starting another track. The playlist index
    // stays, so PlayTrack still works after a stop.
    if (const auto voice = std::exchange(_voice, nullptr)) voice->Stop();
}

void PlaylistController::SetPaused(bool paused) {
    _paused = paused;
    if (_voice) _voice->SetPaused(paused);
}

std::string_view PlaylistController::PlaylistName() const {
    return _voice ? _settings.playlists[_playlist].name : std::string_view();
}

std::string_view PlaylistController::TrackName() const {
    return _voice ? LastPart(Tracks()[_track]) : std::string_view();
}

void PlaylistController::SetVolume(float volume) {
    _fade.reset();
    ApplyVolume(volume);
}

void PlaylistController::FadeToVolume(float volume, float seconds, std::function<void()> onDone) {
    _fade = Fade{_volume, volume, seconds, std::move(onDone)};
}

void PlaylistController::OnFrame() {
    if (_fade) AdvanceFade();
    // The index wraps round: with three tracks, 2 is followed by (2 + 1) % 3 = 0.
    if (_voice && _voice->HasEnded()) StartTrack((_track + 1) % Tracks().size());
}

std::span<const std::string> PlaylistController::Tracks() const {
    if (_settings.playlists.empty()) return {};
    return _settings.playlists[_playlist].tracks;
}

void PlaylistController::StartTrack(std::size_t index) {
    StopPlaylist();
    _track = index;
    auto clip = Resources::Load<AudioClip>(Tracks()[index]);
    // The old voice is already gone, so a missing clip leaves the controller stopped.
    if (!clip) {
        Log::Warning("[{}] The track {} is missing", Name(), Tracks()[index]);
        return;
    }
    _voice = AudioEngine::Instance().Play(std::move(clip), CurrentSettings());
    _voice->SetPaused(_paused);
}

void PlaylistController::AdvanceFade() {
    _fade->elapsed += Time::UnscaledDeltaTime();
    // A fade of zero seconds goes straight to its end, so nothing is divided by zero. One from 1
    // to 0 over 2 seconds stands at 0.75 after half a second.
    if (_fade->elapsed < _fade->seconds) {
        ApplyVolume(Lerp(_fade->from, _fade->to, _fade->elapsed / _fade->seconds));
        return;
    }
    // The fade is taken out before its handler runs, so that the handler can begin a new one
    // without having it wiped.
    const Fade fade = *std::exchange(_fade, std::nullopt);
    ApplyVolume(fade.to);
    if (fade.onDone) fade.onDone();
}

void PlaylistController::ApplyVolume(float volume) {
    _volume = Clamp01(volume);
    if (_voice) _voice->Configure(CurrentSettings());
}

VoiceSettings PlaylistController::CurrentSettings() const {
    // A lone track loops within its voice instead of being started again by OnFrame.
    return {.volume = _volume, .loop = Tracks().size() == 1, .priority = 0, .output = _settings.output};
}

} // namespace tendrio
