/*
 * Hands the music over between a menu controller and a game controller. Each play call becomes a
 * Request with a key: the current key is ignored, and a new one replaces the switch under way.
 * SwitchTo then fades, waits, stops the old playlist and starts the new one. Either controller may
 * be empty, so each use checks for it.
 */
#include "kit/audio/CorvaneMusicManager.h"

#include <algorithm>

#include "platform/async/Waits.h"
#include "platform/audio/PlaylistController.h"
#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"

namespace tendrio {
namespace {

// Shared with SettleOnMenu, so that a request for the menu's music right after startup changes
// nothing.
constexpr char MenuKey[] = "menu";

Handle<CorvaneMusicManager>& Current() {
    return ProcessState<Handle<CorvaneMusicManager>>();
}

} // namespace

CorvaneMusicManager* CorvaneMusicManager::Instance() {
    return Current().Get();
}

void CorvaneMusicManager::PlayMenuMusic() {
    Request(MenuKey, _gameController, _menuController, MenuPlaylistName);
}

void CorvaneMusicManager::PlayGameMusic() {
    Request("game", _menuController, _gameController, GamePlaylistName);
}

void CorvaneMusicManager::PlayLevelMusic(int levelNumber) {
    const auto entry = std::ranges::find(_settings.levelMusicTable, levelNumber, &LevelMusicEntry::levelNumber);
    if (entry == _settings.levelMusicTable.end() || entry->playlistName.empty()) {
        Log::Warning("[CorvaneMusicManager] No playlist configured for level {0} — falling back to default game music.",
                     levelNumber);
        // The key becomes "game" and not the level's, so going from one level without a playlist
        // to another leaves the music running.
        PlayGameMusic();
        return;
    }
    Request(fmt::format("level_{0}", levelNumber), _menuController, _gameController, entry->playlistName);
}

void CorvaneMusicManager::PlayEndGameMusic() {
    // The game's controller takes both parts: it fades out, stops, and starts again with the other
    // playlist.
    Request("endgame", _gameController, _gameController, EndGamePlaylistName);
}

void CorvaneMusicManager::StopAllImmediate() {
    // A switch still in its delay would otherwise start its playlist after everything was stopped.
    _activeSwitch.Cancel();
    if (_gameController) _gameController->StopPlaylist();
    if (_menuController) _menuController->StopPlaylist();
    // No request has an empty key, so the next one plays even if it asks for the same music as
    // before.
    _currentMusicKey.clear();
}

void CorvaneMusicManager::OnCreate() {
    if (Instance()) {
        Owner().Destroy();
        return;
    }
    Current() = this;
    Owner().KeepAcrossScenes();
}

void CorvaneMusicManager::OnFirstFrame() {
    _gameController = MakeController(_settings.plControllerGamePrefab);
    _menuController = MakeController(_settings.plControllerMainMenuPrefab);
    SettleOnMenu();
}

CorvaneMusicManager::Controller CorvaneMusicManager::MakeController(const Template& prefab) const {
    return prefab ? prefab.Instantiate(&Owner()).GetComponent<PlaylistController>() : nullptr;
}

// Stops just the game's controller and leaves the menu's as it is, then records the menu as the
// current music.
Task<> CorvaneMusicManager::SettleOnMenu() {
    co_await NextFrame(DestroyToken());
    if (_gameController) _gameController->StopPlaylist();
    _currentMusicKey = MenuKey;
}

void CorvaneMusicManager::Request(std::string key, Controller outgoing, Controller incoming, std::string playlistName) {
    if (key == _currentMusicKey) return;
    _currentMusicKey = std::move(key);
    SwitchTo(std::move(outgoing), std::move(incoming), std::move(playlistName), _activeSwitch.Restart(DestroyToken()));
}

Task<> CorvaneMusicManager::SwitchTo(Controller outgoing, Controller incoming, std::string playlistName,
                                     CancellationToken token) {
    if (outgoing) outgoing->FadeToVolume(0, _settings.fadeDuration);
    // A newer request cancels the switch here, before the old playlist is stopped or the new one
    // started.
    co_await Delay(_settings.fadeDuration, token);
    if (outgoing) {
        outgoing->StopPlaylist();
        // Restored only after the stop, or the old playlist would be heard again at full volume.
        outgoing->SetVolume(1);
    }
    if (incoming) {
        // Silenced before the start, so that the fade begins from nothing.
        incoming->SetVolume(0);
        incoming->StartPlaylist(playlistName);
        incoming->FadeToVolume(1, _settings.fadeDuration);
    }
}

} // namespace tendrio
