#pragma once

#include "game/core/content/AudioMix.h"
#include "platform/base/Handle.h"

namespace tendrio::game {

class GameContext;

/// The player's sound and haptics settings. The save holds them; this applies them, at once and whenever a slider or a
/// switch of the pause or the settings card moves.
class GameSettings : public Tracked {
public:
    explicit GameSettings(GameContext& game);

    AudioMix Mix() const;
    bool HapticsEnabled() const;

private:
    void SetSfxVolume(float volume);
    void SetMusicVolume(float volume);
    void SetSfxMuted(bool muted);
    void SetMusicMuted(bool muted);
    void SetHapticsEnabled(bool enabled);
    void ApplyAudioSettings();

    GameContext& _game;
};

} // namespace tendrio::game
