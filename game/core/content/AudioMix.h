#pragma once

namespace tendrio::game {

namespace AudioDefaults {
inline constexpr float Sfx = 1.0f;
inline constexpr float Music = 0.8f;
} // namespace AudioDefaults

/// The sound levels (0..1) and mutes of the settings screen.
struct AudioMix {
    float Sfx = AudioDefaults::Sfx;
    float Music = AudioDefaults::Music;
    bool SfxMuted = false;
    bool MusicMuted = false;

    bool operator==(const AudioMix&) const = default;
};

} // namespace tendrio::game
