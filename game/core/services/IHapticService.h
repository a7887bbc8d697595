#pragma once

#include "game/core/content/HapticProfile.h"

namespace tendrio::game {

/// Plays the game's vibrations.
class IHapticService {
public:
    virtual ~IHapticService() = default;

    /// The player's switch.
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    /// Whether the device can play haptics at all.
    virtual bool Available() const = 0;

    virtual void Configure(const HapticProfile& profile) = 0;
    /// `scale` multiplies the event's amplitude.
    virtual void Play(HapticEvent id, float scale) = 0;
    virtual void Stop() = 0;
    virtual void SetFocus(bool focus) = 0;
    virtual void Dispose() = 0;
};

} // namespace tendrio::game
