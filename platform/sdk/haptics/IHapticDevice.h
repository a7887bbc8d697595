#pragma once

#include <string>

namespace tendrio {

enum class HapticPreset {
    Selection,
    LightImpact,
    SoftImpact,
    RigidImpact,
    MediumImpact,
    HeavyImpact,
    Success,
    Warning,
    Failure
};

/// One burst of a gamepad's two motors, each at a speed in 0..1.
struct GamepadRumble {
    int milliseconds = 0;
    float lowFrequencySpeed = 0;
    float highFrequencySpeed = 0;

    bool operator==(const GamepadRumble&) const = default;
};

/// A shaped vibration in three forms, of which a device plays the best that it can.
struct HapticClip {
    std::string json; ///< Envelopes of amplitude and frequency over time.
    GamepadRumble rumble;
    HapticPreset fallback{};
};

/// What a phone's haptics library does. One vibration plays at a time, and a new one replaces it.
class IHapticDevice {
public:
    virtual ~IHapticDevice() = default;

    /// Whether anything can be felt.
    virtual bool IsSupported() const = 0;

    virtual void SetEnabled(bool enabled) = 0;
    /// Scales every vibration.
    virtual void SetOutputLevel(float level) = 0;
    /// Nothing plays while the app is in the background.
    virtual void SetFocus(bool focused) = 0;

    /// In seconds.
    virtual float DurationOf(HapticPreset preset) const = 0;
    virtual void Play(HapticPreset preset) = 0;
    virtual void Play(const HapticClip& clip) = 0;
    virtual void Stop() = 0;
};

} // namespace tendrio
