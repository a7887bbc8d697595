#pragma once

#include <memory>

namespace tendrio {

class AudioMixerSnapshot;

/// A situation with a mix of its own.
enum class MixState { Game, Menu, PauseMenu, GameOver, GameBoostMode, Video, Advert, Rewind };

struct MixStateSnapshot {
    MixState state{};
    std::shared_ptr<AudioMixerSnapshot> snapshot;
};

struct MixStateTransition {
    MixState from{};
    MixState to{};
    /// In seconds.
    float transitionTime = 0;
};

/// The mixer's exposed parameters.
namespace AudioMixParamID {
inline constexpr char VOL_MasterSFX[] = "VOL_MasterSFX";
inline constexpr char VOL_MasterMUSIC[] = "VOL_MasterMUSIC";
inline constexpr char VOL_AmbianceMusicOn[] = "VOL_AmbianceMusicOn";
} // namespace AudioMixParamID

} // namespace tendrio
