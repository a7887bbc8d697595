/*
 * Sends music along two routes: menu, game, level and end-game requests go to CorvaneMusicManager,
 * while single tracks play directly on the playlist controller found by name. When the receiver of
 * a request doesn't exist, the request is dropped.
 */
#include "kit/audio/AudioManager.h"
#include "kit/audio/CorvaneMusicManager.h"
#include "platform/audio/PlaylistController.h"

namespace tendrio::AudioManager {

void PlayMenuMusic() {
    if (auto* music = CorvaneMusicManager::Instance()) music->PlayMenuMusic();
}

void PlayGameMusic() {
    if (auto* music = CorvaneMusicManager::Instance()) music->PlayGameMusic();
}

void PlayLevelMusic(int levelNumber) {
    if (auto* music = CorvaneMusicManager::Instance()) music->PlayLevelMusic(levelNumber);
}

void PlayEndGameMusic() {
    if (auto* music = CorvaneMusicManager::Instance()) music->PlayEndGameMusic();
}

void StopAllMusicImmediate() {
    if (auto* music = CorvaneMusicManager::Instance()) music->StopAllImmediate();
}

void TriggerMusic(std::string_view trackID) {
    auto* controller = PlaylistController::Find(MusicControllerName);
    // Checked before the volume is touched, so a blank ID leaves the current music as it is.
    if (!controller || !Validate(trackID)) return;
    // StopMusic may have left it faded out.
    controller->SetVolume(1);
    controller->PlayTrack(trackID);
}

void StopMusic(float fadeOut) {
    auto* controller = PlaylistController::Find(MusicControllerName);
    if (!controller) return;
    if (fadeOut > 0) {
        // The stop waits for the end of the fade, as stopping now would cut the music off.
        controller->FadeToVolume(0, fadeOut, [controller] { controller->StopPlaylist(); });
    } else {
        controller->StopPlaylist();
    }
}

} // namespace tendrio::AudioManager
