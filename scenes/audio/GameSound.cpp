/*
 * Sets up the game's sound in two steps. The mixer is registered at once, while the object with
 * the sound, mix and music managers is built from a callback just before the first scene, when the
 * resources that its settings load are there. Apart from that, the sound settings in the tuning
 * are completed where they are empty.
 */
#include "scenes/audio/GameSound.h"

#include "game/core/config/GameConfig.h"
#include "kit/audio/CorvaneMusicManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/PlaylistController.h"
#include "platform/scene/Application.h"
#include "platform/scene/Resources.h"
#include "scenes/audio/GameMixer.h"
#include "scenes/audio/SoundGroups.h"

namespace tendrio::scenes {
namespace {

constexpr char MenuTrack[] = "menu";
constexpr char EndGameTrack[] = "glacial";
/// Level 1 is the first.
constexpr const char* LevelTracks[] = {"midnight", "ember", "verdant", "glacial", "violet"};

std::string TrackPath(const std::string& stem) {
    return game::AudioBank::MusicResourcePath + stem;
}

Playlist AllLevels(std::string name) {
    Playlist playlist{std::move(name)};
    for (const char* track : LevelTracks) playlist.tracks.push_back(TrackPath(track));
    return playlist;
}

// The mixer group is loaded here and not when the template is instantiated, so it must be
// registered by now. The template keeps its own copy of the settings.
Template Controller(std::string name, std::vector<Playlist> playlists) {
    const PlaylistController::Settings settings{std::move(playlists), Resources::Load<AudioMixerGroup>(Bus::Playlists)};
    return {std::move(name), [settings](GameObject& root) { root.AddComponent<PlaylistController>(settings); }};
}

CorvaneMusicManager::Settings MusicSettings() {
    CorvaneMusicManager::Settings settings;
    std::vector<Playlist> inGame{AllLevels(CorvaneMusicManager::GamePlaylistName),
                                 {CorvaneMusicManager::EndGamePlaylistName, {TrackPath(EndGameTrack)}}};
    // Gives each level a playlist of one track, named after that track, and a table row that leads
    // from the level to that name: level 1 to "midnight", level 5 to "violet".
    for (int level = 1; const char* track : LevelTracks) {
        inGame.push_back({track, {TrackPath(track)}});
        settings.levelMusicTable.push_back({level++, track});
    }
    settings.plControllerGamePrefab = Controller("GameMusic", std::move(inGame));
    settings.plControllerMainMenuPrefab =
        Controller("MenuMusic", {{CorvaneMusicManager::MenuPlaylistName, {TrackPath(MenuTrack)}}});
    return settings;
}

void BuildSound(GameObject& root) {
    root.AddComponent<SoundManager>(SoundGroups());
    root.AddComponent<AudioManagerBehaviour>(GameMixSettings());
    root.AddComponent<CorvaneMusicManager>(MusicSettings());

    // The five level tracks and the menu track. Unlike the two controllers in the music settings,
    // which are handed over as templates, this one is instantiated at once as a child.
    Playlist everything = AllLevels("Everything");
    everything.tracks.push_back(TrackPath(MenuTrack));
    Controller(AudioConfig::MusicControllerName, {std::move(everything)}).Instantiate(&root);
}

} // namespace

void RegisterAudio() {
    RegisterGameMixer();
    Application::Get().BeforeFirstScene.Subscribe([] {
        // The object comes first, because AudioManager needs what it carries.
        Template{"Sound", BuildSound}.Instantiate();
        AudioManager::Initialize();
    });
}

void FillGameAudio(game::GameAudioConfig& audio) {
    // The bank must exist before the next line writes to it. Values that the tuning has set are
    // kept.
    if (!audio.bank) audio.bank = game::AudioBank::CreateDefault();
    if (audio.bank->mainMenuMusic.empty()) audio.bank->mainMenuMusic = TrackPath(MenuTrack);
    if (audio.outputMixerGroup.empty()) audio.outputMixerGroup = Bus::Soundtrack;
    if (audio.menuMusicMixerGroup.empty()) audio.menuMusicMixerGroup = Bus::MenuMusic;
}

} // namespace tendrio::scenes
