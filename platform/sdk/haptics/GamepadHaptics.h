#pragma once

#include <memory>

#include "platform/sdk/haptics/IHapticDevice.h"

namespace tendrio {

/// A desktop's haptics: the rumble of the first gamepad that has motors. Gamepads may come and go at any time.
class GamepadHaptics : public IHapticDevice {
public:
    /// Unless it may `useGamepads`, it never finds one.
    explicit GamepadHaptics(bool useGamepads);
    ~GamepadHaptics() override;

    bool IsSupported() const override;

    void SetEnabled(bool enabled) override { _enabled = enabled; }
    void SetOutputLevel(float level) override { _level = level; }
    void SetFocus(bool focused) override { _focused = focused; }

    float DurationOf(HapticPreset preset) const override;
    void Play(HapticPreset preset) override;
    void Play(const HapticClip& clip) override;
    void Stop() override;

private:
    class Gamepads;

    void Rumble(GamepadRumble rumble);

    std::unique_ptr<Gamepads> _gamepads;
    bool _enabled = true;
    bool _focused = true;
    float _level = 1;
};

} // namespace tendrio
