/*
 * Builds the game's audio mixer, publishes it and its groups as resources, and pairs each mix
 * state with a snapshot of levels. One table of decibels serves twice: its names and levels become
 * the mixer's snapshots, and the same names later find those snapshots again. The mixer must be
 * registered before the settings are asked for, because they load it by its path.
 */
#include "scenes/audio/GameMixer.h"

#include "platform/audio/AudioMixer.h"
#include "platform/scene/Resources.h"

namespace tendrio::scenes {
namespace {

constexpr float Off = AudioMixer::SilentDecibels;

/// Levels are in decibels.
struct StateMix {
    MixState state;
    const char* name;
    float effects;
    float ambience;
    float music;
};

// The columns are effects, ambience and music. Rewind, for example, leaves the effects at 0 while
// ambience falls to -12 and music to -16.
constexpr StateMix StateMixes[] = {
    {MixState::Game, "Game", 0, 0, -2},
    {MixState::Menu, "Menu", 0, Off, 0},
    {MixState::PauseMenu, "PauseMenu", 0, Off, -10},
    {MixState::GameOver, "GameOver", 0, -12, -6},
    {MixState::GameBoostMode, "GameBoostMode", 0, 3, -5},
    {MixState::Video, "Video", -6, Off, Off},
    {MixState::Advert, "Advert", Off, Off, Off},
    {MixState::Rewind, "Rewind", 0, -12, -16},
};

AudioMixer::Layout MixerLayout() {
    // Where a group has a second name, that is its parent. The snapshots below set Effects,
    // Ambience and Music; the groups under Music get no level of their own there.
    AudioMixer::Layout layout{.name = "GameMixer",
                              .groups = {{Bus::Effects, "", AudioMixParamID::VOL_MasterSFX},
                                         {Bus::Ambience, Bus::Effects, AudioMixParamID::VOL_AmbianceMusicOn},
                                         {Bus::Music},
                                         {Bus::Playlists, Bus::Music, AudioMixParamID::VOL_MasterMUSIC},
                                         {Bus::Soundtrack, Bus::Music},
                                         {Bus::MenuMusic, Bus::Soundtrack}}};
    for (const StateMix& mix : StateMixes) {
        layout.snapshots.push_back(
            {mix.name, {{Bus::Effects, mix.effects}, {Bus::Ambience, mix.ambience}, {Bus::Music, mix.music}}});
    }
    return layout;
}

} // namespace

void RegisterGameMixer() {
    const AudioMixer::Layout layout = MixerLayout();
    const auto mixer = AudioMixer::Create(layout);
    // The loader hands back the mixer made above, so whoever loads it gets the object to which the
    // groups registered below belong.
    Resources::Register<AudioMixer>(GameMixerPath, [mixer] { return mixer; });
    for (const AudioMixer::GroupLayout& bus : layout.groups) {
        Resources::Register<AudioMixerGroup>(bus.name, [group = mixer->FindGroup(bus.name)] { return group; });
    }
}

AudioManagerBehaviour::Settings GameMixSettings() {
    // Each time holds for one direction: going into a rewind takes 0.08, coming back 0.5.
    AudioManagerBehaviour::Settings settings{.audioMixer = Resources::Load<AudioMixer>(GameMixerPath),
                                             .mixStateTransitions = {{MixState::Game, MixState::Rewind, 0.08f},
                                                                     {MixState::Rewind, MixState::Game, 0.5f},
                                                                     {MixState::GameBoostMode, MixState::Game, 0.9f},
                                                                     {MixState::Game, MixState::GameOver, 1}}};
    for (const StateMix& mix : StateMixes) {
        settings.mixStateSnapshots.push_back({mix.state, settings.audioMixer->FindSnapshot(mix.name)});
    }
    return settings;
}

} // namespace tendrio::scenes
