#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/core/content/AudioBank.h"
#include "game/core/content/AudioMix.h"
#include "game/core/services/IAudioService.h"
#include "platform/audio/AudioSource.h"

namespace tendrio::game {

/// The game's own sound player: tones, the effects of the sound bank, the combo ladder, and music that cross-fades
/// between two voices. Its sources sit on the host object, which must outlive every call; they go with the player.
class FenkAudio final : public IAudioService {
public:
    static constexpr int SampleRate = 44100;
    static constexpr std::array<std::string_view, 5> DefaultMusicByBiome{"midnight", "ember", "verdant", "glacial",
                                                                         "violet"};

    /// No bank means the built-in one, and no group the plain output. A GameAudioConfig's groups are resources:
    /// `Resources::Load<AudioMixerGroup>(name)`.
    FenkAudio(GameObject& host, std::optional<AudioBank> bank, int toneVoices, int sfxVoices,
              std::shared_ptr<AudioMixerGroup> outputMixerGroup, std::shared_ptr<AudioMixerGroup> menuMusicMixerGroup);
    ~FenkAudio() override;

    float SfxVolume() const override { return _sfxVolume; }
    void SetSfxVolume(float volume) override;
    float MusicVolume() const override { return _musicVolume; }
    void SetMusicVolume(float volume) override;

    void Tone(float freq, float duration, float volume, Wave type) override;
    void Play(Sfx sfx, float volumeScale, float pitchScale) override;
    void PlayComboStep(int step) override;

    void ConfigureBiomeMusic(std::span<const std::string> trackStems) override;
    void PlayMainMenuMusic() override;
    void SetBiomeMusic(int biomeIndex) override;
    void StopMusic(float fadeSeconds) override;
    void Tick(float dt) override;

private:
    using Clip = std::shared_ptr<AudioClip>;

    static constexpr int NoMusic = -1;
    static constexpr int MenuMusic = -2;

    struct ToneKey {
        float freq;
        float duration;
        float volume;
        Wave wave;

        auto operator<=>(const ToneKey&) const = default;
    };

    /// Voices that are used in turn.
    struct VoiceRing {
        std::vector<Handle<AudioSource>> sources;
        std::size_t next = 0;

        AudioSource& Take() { return *sources[next++ % sources.size()]; }
    };

    struct MusicVoice {
        Handle<AudioSource> source;
        float level = 0;
        float fadeFrom = 0;
        float fadeTo = 0;
    };

    static Clip BakeTone(const ToneKey& tone);

    AudioSource& AddSource(GameObject& host);
    const std::vector<Clip>& ClipsOf(Sfx sfx);
    void ResolveComboLadder();
    void Fire(Clip clip, float volume, float pitch);
    void StartTrack(Clip clip, std::shared_ptr<AudioMixerGroup> output);
    void BeginFade(float seconds);
    void ApplyMusicLevels();

    AudioBank _bank;
    std::shared_ptr<AudioMixerGroup> _outputMixerGroup;
    std::shared_ptr<AudioMixerGroup> _menuMusicMixerGroup;
    std::vector<Handle<AudioSource>> _allSources;
    float _sfxVolume = AudioDefaults::Sfx;
    float _musicVolume = AudioDefaults::Music;

    std::map<ToneKey, Clip> _clips;
    VoiceRing _toneSources;
    std::map<Sfx, std::vector<Clip>> _sfx;
    std::vector<Clip> _comboLadder;
    VoiceRing _sfxSources;

    std::vector<Clip> _biomeMusicClips;
    /// The first carries the present track, the second the one before it.
    std::array<MusicVoice, 2> _music;
    int _currentBiome = NoMusic;
    float _crossfade = 0;
    float _crossfadeLength = 0;
};

} // namespace tendrio::game
