#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "game/core/services/IHapticService.h"
#include "platform/sdk/haptics/IHapticDevice.h"

namespace tendrio::game {

/// Turns the game's haptic events into the device's presets and pulses, and keeps them from piling up: each event has
/// a least interval, so have any two, and only a stronger vibration may cut a running one short. Time is unscaled.
class FenkHaptics : public IHapticService {
public:
    /// On this machine's device, with the game's own pulse.
    explicit FenkHaptics(const HapticProfile& profile = {});
    /// The template is a clip in which "{amplitude}", "{frequency}" and "{duration}" are filled in. Without one, a
    /// pulse plays as the nearest preset.
    FenkHaptics(const HapticProfile& profile, std::shared_ptr<IHapticDevice> device,
                std::optional<std::string> emphasisTemplate);

    bool Enabled() const override { return _enabled; }
    void SetEnabled(bool enabled) override;
    bool Available() const override { return _device->IsSupported(); }

    void Configure(const HapticProfile& profile) override;
    void Play(HapticEvent id, float scale) override;
    void Stop() override;
    void SetFocus(bool focus) override;
    void Dispose() override;

    /// From 0 to 4: a running vibration gives way only to one of a higher priority. A pulse's follows its amplitude.
    static int PriorityOf(HapticKind kind, float amplitude);

private:
    /// Both answer how many seconds it plays.
    float Fire(const HapticSetting& setting, float amplitude);
    float FirePreset(HapticPreset preset);
    HapticClip& EmphasisClip(float amplitude, float frequency);

    std::shared_ptr<IHapticDevice> _device;
    std::optional<std::string> _emphasisTemplate;
    std::unordered_map<int, HapticClip> _emphasisCache;

    bool _enabled = true;
    HapticProfile _profile;
    HapticProfile::Table _table;

    std::array<double, HapticProfile::EventCount> _nextAllowed{};
    double _globalNextAllowed = 0;
    double _busyUntil = 0;
    int _busyPriority = 0;
};

} // namespace tendrio::game
