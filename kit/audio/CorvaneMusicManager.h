#pragma once

#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/scene/Template.h"

namespace tendrio {

class PlaylistController;

struct LevelMusicEntry {
    int levelNumber = 0;
    std::string playlistName;
};

/// Switches between the menu's and the game's playlists: the old music fades out, and then the new fades in. Asking
/// for what was last asked for does nothing. One is kept across scenes.
class CorvaneMusicManager : public Component {
public:
    static constexpr char GamePlaylistName[] = "GameLevel";
    static constexpr char MenuPlaylistName[] = "Menu";
    static constexpr char EndGamePlaylistName[] = "EndGame";

    struct Settings {
        /// Each carries a PlaylistController, or is empty.
        Template plControllerGamePrefab;
        Template plControllerMainMenuPrefab;
        /// Seconds, each way.
        float fadeDuration = 2;
        std::vector<LevelMusicEntry> levelMusicTable;
    };

    explicit CorvaneMusicManager(Settings settings) : _settings(std::move(settings)) {}

    /// Null when there is none.
    static CorvaneMusicManager* Instance();

    void PlayMenuMusic();
    void PlayGameMusic();
    /// A level without a playlist gets the game's, and a warning.
    void PlayLevelMusic(int levelNumber);
    void PlayEndGameMusic();
    void StopAllImmediate();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    using Controller = Handle<PlaylistController>;

    Controller MakeController(const Template& prefab) const;
    Task<> SettleOnMenu();
    void Request(std::string key, Controller outgoing, Controller incoming, std::string playlistName);
    Task<> SwitchTo(Controller outgoing, Controller incoming, std::string playlistName, CancellationToken token);

    Settings _settings;
    /// Empty for none.
    std::string _currentMusicKey;
    Controller _gameController;
    Controller _menuController;
    CancellationSource _activeSwitch;
};

} // namespace tendrio
