#pragma once

#include <span>
#include <string>

#include "game/core/content/Sfx.h"

namespace tendrio::game {

/// The game's own sound player. Volumes lie in 0..1 and times are seconds.
class IAudioService {
public:
    virtual ~IAudioService() = default;

    virtual float SfxVolume() const = 0;
    virtual void SetSfxVolume(float volume) = 0;
    virtual float MusicVolume() const = 0;
    virtual void SetMusicVolume(float volume) = 0;

    /// Plays a synthesized tone of `freq` hertz.
    virtual void Tone(float freq, float duration, float volume, Wave type) = 0;
    virtual void Play(Sfx sfx, float volumeScale, float pitchScale) = 0;
    virtual void PlayComboStep(int step) = 0;

    /// The music's stems, by biome index.
    virtual void ConfigureBiomeMusic(std::span<const std::string> trackStems) = 0;
    virtual void PlayMainMenuMusic() = 0;
    /// Cross-fades to that biome's music.
    virtual void SetBiomeMusic(int biomeIndex) = 0;
    virtual void StopMusic(float fadeSeconds) = 0;

    /// Advances the fades; called every frame with the unscaled frame time.
    virtual void Tick(float dt) = 0;
};

} // namespace tendrio::game
